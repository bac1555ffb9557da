#pragma once
// A program folder with its data folder and the builder's input for an empty
// listing, shared by the builder's tests.
#include "core/TestSupport.h"

#include "builder/ListingPageBuilder.h"

#include <QDir>
#include <QTemporaryDir>

namespace BuilderTest {

using namespace TestSupport;

// A program folder with its data folder, and an input for an empty listing.
struct BuildFixture
{
    QTemporaryDir dir;
    ListingBuildInput in;
    ListingBlockLists lists;
    ListingUploadList uploads;

    BuildFixture()
    {
        in.ProgramFolder = dir.path() + u'/';
        in.DataFolder = dir.path() + QStringLiteral("/Tallowmere");
        QDir().mkpath(in.DataFolder);
        QDir().mkpath(in.ProgramFolder + QStringLiteral("banners"));
        in.ListingUrl = QStringLiteral("http://data.test/Drive/2112026/7abcdefghseller/");
        in.IconBaseUrl = QStringLiteral("http://web.test/icons/");
        in.BlockOrder = DefaultBlockOrder();
        ApplyLookDefaults(in.AppliedLook, in.PageFontSize);
    }
    QString Data(const QString &name) const { return in.DataFolder + u'/' + name; }
    QString Program(const QString &name) const { return in.ProgramFolder + name; }
    ListingBuildResult Build()
    {
        ListingPageBuilder b(in, lists, uploads);
        return b.Run();
    }
    void UseBanner(const QByteArray &yesno = "yes")
    {
        WriteFile(Program("banners/banner.dat"), "[usebanner]\r\nyesno=" + yesno + "\r\n");
        WriteFile(Program("banner.jpg"), "jpeg");
        WriteFile(Program("banners/bannerhtmlfinal.html"),
                  "<table><tr><td background=\"Banner.JPG\"><B>Sale: see banner.jpg</B>\r\n"
                  "<img src=\"banner.jpg\"></td></tr></table>\r\n");
    }
};

} // namespace BuilderTest
