/*
 * Turns picture files or byte arrays into opaque RGB32 images and turns images back into JPEG. The
 * first three bytes choose the path: JPEG data goes through RunJpegDecode and libjpeg, anything
 * else through DecodeWithReader and Qt. Each libjpeg user installs an ErrorManager and calls
 * setjmp before its first libjpeg call, so a fatal error lands in that function's own cleanup
 * branch. A caller's MinimumSize becomes a reduction by JpegDecodeScale, which the memory estimate
 * in DecodeBytes uses as well. Failures come back as null images, invalid sizes, empty arrays,
 * zero or false.
 */
#include "platform/Picture.h"

#include "platform/RegularFile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSaveFile>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

extern "C" {
#include <jpeglib.h>
#include <unistd.h>
}

namespace Picture {

namespace {

// libjpeg's own limit on what it may allocate for one picture (progressive
// pictures keep all coefficients in memory).
constexpr long JpegMemoryLimit = 768L * 1024 * 1024;
// Qt's readers, in megabytes.
constexpr int ReaderAllocationLimitMb = 256;

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
// Format_RGB32 is the integer 0xffRRGGBB, so red 0x11, green 0x22, blue 0x33 lies in memory as 33
// 22 11 and then the filler byte. Matching that order lets libjpeg read and write image lines
// directly.
constexpr J_COLOR_SPACE RgbxSpace = JCS_EXT_BGRX; // QImage::Format_RGB32 in memory
#else
constexpr J_COLOR_SPACE RgbxSpace = JCS_EXT_XRGB;
#endif

// Errors jump back to the caller instead of ending the program; warnings
// (a cut file, damaged data) keep what has been decoded.
struct ErrorManager
{
    // Must stay the first member: ErrorExit gets a pointer to this field and casts it back to the
    // whole struct.
    jpeg_error_mgr pub;
    // Filled by setjmp in the function that owns the struct, and valid only while that function is
    // still running.
    std::jmp_buf jump;
};

// libjpeg requires its error_exit handler not to return. The checks in this file call it too, so
// an exceeded cap and a damaged header share one cleanup path.
[[noreturn]] void ErrorExit(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorManager *>(cinfo->err)->jump, 1);
}

// Replaces the default handler, which counts warnings and can print them; decoding simply goes on.
void EmitMessage(j_common_ptr, int) {}
void OutputMessage(j_common_ptr) {}

void InstallErrorManager(ErrorManager &err)
{
    // Fills in the whole table, so the three replacements have to come after it.
    jpeg_std_error(&err.pub);
    err.pub.error_exit = ErrorExit;
    err.pub.emit_message = EmitMessage;
    err.pub.output_message = OutputMessage;
}

// Thousands of tiny progressive scans cost time without adding a picture.
void ScanMonitor(j_common_ptr cinfo)
{
    // The monitor is set only on decompress objects, which makes this cast from the common type
    // valid.
    auto *d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (d->input_scan_number > MaxProgressiveScans)
        ErrorExit(cinfo);
}

bool IsJpegData(const QByteArray &data)
{
    return data.size() >= 3 && uchar(data[0]) == 0xFF && uchar(data[1]) == 0xD8 && uchar(data[2]) == 0xFF;
}

// An empty file counts as a failure, so callers can rely on at least one byte.
bool ReadWhole(const QString &path, QByteArray &data)
{
    return RegularFile::ReadAll(path, data, MaxFileBytes) && !data.isEmpty();
}

// The size libjpeg decodes to at a scale of 1/denom (it rounds up).
QSize JpegScaledSize(QSize source, int denom)
{
    // For a width of 1001 and a denom of 8 this gives (1001 + 7) / 8 = 126, where plain division
    // would give 125.
    return QSize((source.width() + denom - 1) / denom, (source.height() + denom - 1) / denom);
}

// Adobe writes CMYK inverted; libjpeg gives the bytes as stored.
void CmykToRgb(QImage &image, bool inverted)
{
    // Works in place, since both layouts take four bytes per pixel: all four inks are read before
    // the pixel is overwritten. In the inverted form 255 means no ink, so a stored c of 200 with k
    // of 128 gives red 200 * 128 / 255 = 100. Otherwise the values are flipped first, and a c of
    // 55 becomes the same 200.
    for (int y = 0; y < image.height(); ++y) {
        uchar *p = image.scanLine(y);
        auto *out = reinterpret_cast<QRgb *>(p);
        for (int x = 0; x < image.width(); ++x) {
            int c = p[4 * x], m = p[4 * x + 1], yy = p[4 * x + 2], k = p[4 * x + 3];
            if (!inverted) {
                c = 255 - c;
                m = 255 - m;
                yy = 255 - yy;
                k = 255 - k;
            }
            out[x] = qRgb(c * k / 255, m * k / 255, yy * k / 255);
        }
    }
}

// Input and results of one libjpeg run. Either data or file is set, and both stay the caller's:
// the run neither closes the stream nor copies the array.
struct JpegJob
{
    const QByteArray *data = nullptr;
    std::FILE *file = nullptr; // read as it is decoded, instead of data
    QSize minimum;
    bool headerOnly = false;
    // Results.
    QImage image;
    // Set as soon as the header is read, before the caps are checked, so it means something only
    // when the run returned true.
    QSize sourceSize;
    bool progressive = false;
};

// Runs one decode from header to pixels. The image is built inside job rather than in a local, so
// the error branch can still reach it after a jump and drop a half-filled picture.
bool RunJpegDecode(JpegJob &job, const MinimumSize &minimum)
{
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    jpeg_progress_mgr progress{};
    cinfo.err = &err.pub;
    InstallErrorManager(err);
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        job.image = QImage();
        return false;
    }
    // Clears the struct except for its error handler, so the memory limit and the progress monitor
    // can only be set afterwards.
    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = JpegMemoryLimit;
    progress.progress_monitor = ScanMonitor;
    cinfo.progress = &progress;
    if (job.file)
        jpeg_stdio_src(&cinfo, job.file);
    else
        jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(job.data->constData()),
                     static_cast<unsigned long>(job.data->size()));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK)
        ErrorExit(reinterpret_cast<j_common_ptr>(&cinfo));

    job.sourceSize = QSize(int(cinfo.image_width), int(cinfo.image_height));
    job.progressive = cinfo.progressive_mode;
    // Widened to 64 bits before multiplying. A picture of 20000 x 12500 is exactly at the cap and
    // passes; one more line is refused.
    if (qint64(cinfo.image_width) * cinfo.image_height > MaxSourcePixels || job.sourceSize.isEmpty())
        ErrorExit(reinterpret_cast<j_common_ptr>(&cinfo));
    if (job.headerOnly) {
        jpeg_destroy_decompress(&cinfo);
        return true;
    }

    // libjpeg turns YCCK into CMYK but not into RGB, so both kinds are fetched as CMYK and
    // converted after the last line.
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : RgbxSpace;
    const QSize wanted = minimum ? minimum(job.sourceSize) : QSize();
    const int denom = JpegDecodeScale(job.sourceSize, wanted);
    cinfo.scale_num = 1;
    cinfo.scale_denom = unsigned(denom);
    jpeg_calc_output_dimensions(&cinfo);
    // The second cap applies after scaling: 12000 x 10000 has 120 million pixels and fails at full
    // size, but at 1/2 it has 30 million and passes.
    if (qint64(cinfo.output_width) * cinfo.output_height > MaxDecodedPixels)
        ErrorExit(reinterpret_cast<j_common_ptr>(&cinfo));

    jpeg_start_decompress(&cinfo);
    // Four bytes per pixel are what the RGB32 lines below have room for; any other count would
    // misplace the pixels.
    if (cinfo.output_components != 4)
        ErrorExit(reinterpret_cast<j_common_ptr>(&cinfo));
    job.image = QImage(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_RGB32);
    if (job.image.isNull())
        ErrorExit(reinterpret_cast<j_common_ptr>(&cinfo));
    // Offers up to eight lines at a time, 8, 8 and 4 for a height of 20. libjpeg may fill fewer
    // than offered; output_scanline moves on by the number filled, so the next round starts at the
    // right line.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW rows[8];
        int n = 0;
        for (; n < 8 && cinfo.output_scanline + unsigned(n) < cinfo.output_height; ++n)
            rows[n] = job.image.scanLine(int(cinfo.output_scanline) + n);
        if (jpeg_read_scanlines(&cinfo, rows, JDIMENSION(n)) == 0)
            break;
    }
    if (cmyk)
        CmykToRgb(job.image, cinfo.saw_Adobe_marker);
    jpeg_abort_decompress(&cinfo); // the rest of a damaged file is not needed
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// What decoding a JPEG holds beside its file, from its header alone: the
// decoded picture, and every coefficient of a picture in several scans. The
// header is read from the start of the file already open.
// A stream of its own over an opened file, at the file's start.
std::FILE *StreamAtStart(QFile &opened)
{
    // The duplicate lets fclose and the QFile each close a descriptor of their own, so the stream
    // outlives the QFile. The two share one file position, which peeking has moved, hence the seek
    // back to the start.
    const int fd = ::dup(opened.handle());
    if (fd < 0)
        return nullptr;
    std::FILE *file = ::lseek(fd, 0, SEEK_SET) == 0 ? ::fdopen(fd, "rb") : nullptr;
    // Until fdopen succeeds the stream does not own the descriptor, so it has to be closed here.
    if (!file)
        ::close(fd);
    return file;
}

// Reads only the header and returns 0 when that fails. No pixel is decoded, so the figure is an
// estimate.
qint64 JpegDecodeBytes(QFile &opened, const MinimumSize &minimum)
{
    std::FILE *file = StreamAtStart(opened);
    if (!file)
        return 0;
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    cinfo.err = &err.pub;
    InstallErrorManager(err);
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        std::fclose(file);
        return 0;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, file);
    qint64 pixels = 0;
    qint64 coefficients = 0;
    if (jpeg_read_header(&cinfo, TRUE) == JPEG_HEADER_OK) {
        const QSize source(int(cinfo.image_width), int(cinfo.image_height));
        const QSize decoded = JpegScaledSize(source, JpegDecodeScale(source, minimum ? minimum(source) : QSize()));
        pixels = qint64(decoded.width()) * decoded.height();
        // A picture in several scans has all its coefficients buffered, and reducing the output
        // does not shrink them.
        if (cinfo.progressive_mode || cinfo.comps_in_scan < cinfo.num_components)
            for (int c = 0; c < cinfo.num_components; ++c)
                coefficients += qint64(cinfo.comp_info[c].width_in_blocks) * cinfo.comp_info[c].height_in_blocks
                                * DCTSIZE2;
    }
    jpeg_destroy_decompress(&cinfo);
    std::fclose(file);
    // A progressive 4000 x 3000 picture with chroma halved both ways has 500 x 375 luma blocks and
    // twice 250 x 188 chroma blocks, or 18,016,000 coefficients. At two bytes each, plus
    // 48,000,000 bytes of pixels at full size, that makes 84,032,000.
    return pixels * 4 + coefficients * qint64(sizeof(JCOEF));
}

QImage Opaque(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    QImage out(image.size(), QImage::Format_RGB32);
    if (out.isNull())
        return out;
    // A new QImage holds undefined pixels, so the white must be in place before the picture is
    // blended over it.
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(0, 0, image);
    p.end();
    return out;
}

// Works as the list of accepted formats: whatever else Qt has a plugin for ends as None and is
// refused.
Format ReaderFormat(const QByteArray &name)
{
    if (name == "bmp")
        return Format::Bmp;
    if (name == "gif")
        return Format::Gif;
    if (name == "png")
        return Format::Png;
    if (name == "tif" || name == "tiff")
        return Format::Tiff;
    return Format::None;
}

// With sizeOnly the result carries format and size but no image, so its ok() is false even for a
// good picture.
Decoded DecodeWithReader(const QByteArray &data, bool sizeOnly)
{
    Decoded d;
    // A process-wide setting: made once, not by every thread that decodes.
    static const bool limited = [] {
        QImageReader::setAllocationLimit(ReaderAllocationLimitMb);
        return true;
    }();
    Q_UNUSED(limited);
    QByteArray copy = data; // QBuffer needs a non-const array; shared, not copied
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    const Format format = ReaderFormat(reader.format());
    if (format == Format::None)
        return d;
    const QSize size = reader.size();
    // Some readers cannot tell the size in advance. Those pass this check, and the allocation
    // limit bounds the read instead.
    if (size.isValid() && qint64(size.width()) * size.height() > MaxDecodedPixels)
        return d;
    d.format = format;
    d.sourceSize = size;
    if (sizeOnly)
        return d;
    const QImage image = reader.read(); // the first frame of an animation
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return Decoded();
    d.sourceSize = image.size();
    d.image = Opaque(image);
    if (d.image.isNull())
        return Decoded();
    return d;
}

} // namespace

int JpegDecodeScale(QSize sourceSize, QSize minimum)
{
    if (!minimum.isValid() || minimum.isEmpty())
        return 1;
    // Tries the strongest reduction first. For 4000 x 3000 and a minimum of 900 x 600, 1/8 gives
    // 500 x 375, which is too small, and 1/4 gives 1000 x 750, so the result is 4. A source
    // already below the minimum falls through to 1.
    for (int denom : {8, 4, 2}) {
        const QSize scaled = JpegScaledSize(sourceSize, denom);
        if (scaled.width() >= minimum.width() && scaled.height() >= minimum.height())
            return denom;
    }
    return 1;
}

namespace {

// Copies the results only after success, so a failed run yields a default Decoded without a stray
// size or format.
Decoded DecodeJpeg(JpegJob &job, const MinimumSize &minimum)
{
    Decoded d;
    if (!RunJpegDecode(job, minimum))
        return d;
    d.image = job.image;
    d.format = Format::Jpeg;
    d.progressive = job.progressive;
    d.sourceSize = job.sourceSize;
    return d;
}

// A regular file of an allowed size that starts as a JPEG, open at its start.
std::FILE *OpenJpegFile(const QString &path)
{
    QFile opened;
    if (!RegularFile::Open(opened, path) || opened.size() <= 0 || opened.size() > MaxFileBytes
        || !IsJpegData(opened.peek(3)))
        return nullptr;
    return StreamAtStart(opened);
}

} // namespace

Decoded DecodeData(const QByteArray &data, const MinimumSize &minimum)
{
    if (data.isEmpty() || data.size() > MaxFileBytes)
        return {};
    if (!IsJpegData(data))
        return DecodeWithReader(data, false);
    JpegJob job;
    job.data = &data;
    return DecodeJpeg(job, minimum);
}

Decoded Decode(const QString &path, const MinimumSize &minimum)
{
    // A JPEG is read while it is decoded: the whole file is never held.
    if (std::FILE *file = OpenJpegFile(path)) {
        // Once the file has started as a JPEG the outcome is final: a failed decode is not tried
        // again with Qt's readers.
        JpegJob job;
        job.file = file;
        const Decoded d = DecodeJpeg(job, minimum);
        // The decode leaves the stream open on success and on failure, so this one close serves
        // both.
        std::fclose(file);
        return d;
    }
    QByteArray data;
    if (!ReadWhole(path, data))
        return {};
    return DecodeData(data, minimum);
}

qint64 DecodeBytes(const QString &path, const MinimumSize &minimum)
{
    // Opened once, as a regular file only: the header is read from it.
    QFile head;
    if (!RegularFile::Open(head, path))
        return 0;
    if (IsJpegData(head.peek(3)))
        return JpegDecodeBytes(head, minimum); // read as it is decoded
    // Other formats are loaded whole before decoding, so their file size is part of the peak.
    const qint64 file = qMin(head.size(), MaxFileBytes);
    QImageReader reader(&head); // reads the header alone
    const QSize size = reader.size();
    // Without a known size only the file itself can be counted.
    if (!size.isValid() || size.isEmpty())
        return file;
    // The reader's picture and its opaque copy.
    return file + 2 * qMin(qint64(size.width()) * size.height(), MaxDecodedPixels) * 4;
}

QSize ReadSize(const QString &path)
{
    QByteArray data;
    if (!ReadWhole(path, data))
        return {};
    if (!IsJpegData(data))
        return DecodeWithReader(data, true).sourceSize;
    JpegJob job;
    job.data = &data;
    job.headerOnly = true;
    // The return value decides, because a picture over the pixel cap fails with job.sourceSize
    // already filled in.
    return RunJpegDecode(job, {}) ? job.sourceSize : QSize();
}

QImage DecodeToFit(const QString &path, QSize box)
{
    if (box.isEmpty())
        return {};
    // Used twice: on the stored size to choose the JPEG reduction, then on the decoded size for
    // the final target. For a box of 800 x 600, a 4000 x 3000 JPEG is decoded at 1/4 to 1000 x 750
    // and then smoothed down to 800 x 600.
    auto fitted = [box](QSize source) {
        if (source.width() <= box.width() && source.height() <= box.height())
            return source;
        // A very flat picture can round to nothing: 10000 x 2 in a box of 100 x 100 becomes 100 x
        // 0, which is raised to 100 x 1.
        return source.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    };
    const Decoded d = Decode(path, fitted);
    if (!d.ok())
        return {};
    const QSize target = fitted(d.image.size());
    if (target == d.image.size())
        return d.image;
    return d.image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QByteArray EncodeJpeg(const QImage &source, int quality, bool progressive)
{
    if (source.isNull())
        return {};
    const QImage image = Opaque(source);
    if (image.isNull())
        return {};

    jpeg_compress_struct cinfo;
    ErrorManager err;
    // jpeg_mem_dest allocates this with malloc and may replace it as the output grows. It belongs
    // to this function, so both exits free it.
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    cinfo.err = &err.pub;
    InstallErrorManager(err);
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        return {};
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(image.width());
    cinfo.image_height = JDIMENSION(image.height());
    cinfo.input_components = 4;
    cinfo.in_color_space = RgbxSpace;
    // Picks its defaults from in_color_space, so the input description must be complete before it,
    // and quality and progression must follow it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    if (progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // The libjpeg interface takes a non-const row but only reads it while compressing.
        JSAMPROW row = const_cast<uchar *>(image.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    // Flushes the last bytes and sets the final buffer and size, so neither may be read earlier.
    jpeg_finish_compress(&cinfo);
    QByteArray out(reinterpret_cast<const char *>(buffer), qsizetype(size));
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}

bool WriteJpeg(const QImage &image, const QString &path, int quality, bool progressive)
{
    const QByteArray bytes = EncodeJpeg(image, quality, progressive);
    if (bytes.isEmpty())
        return false;
    // Writes to a temporary file that replaces the target in commit(), so each early return leaves
    // an existing picture as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace Picture
