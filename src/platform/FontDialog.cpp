/*
 * Builds a modal-style chooser from two lists, one of faces and one of point sizes, with a sample
 * line below. The constructor fills the lists and selects the rows nearest the initial font. From
 * then on the current rows are the only state: SelectedFont turns them back into a font, for the
 * sample and for the caller alike.
 */
#include "platform/FontDialog.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

FontDialog::FontDialog(const QFont &initial, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Font"));
    setObjectName(QStringLiteral("FontDialog1"));
    m_faces = new QListWidget(this);
    m_faces->setObjectName(QStringLiteral("FontFaces"));
    // A face installed by several foundries is listed once, by its plain name:
    // that is what the page's font tags name.
    QStringList faces;
    for (QString face : QFontDatabase::families()) {
        const qsizetype foundry = face.indexOf(QLatin1String(" ["));
        // A bracket at position 0 is left alone, so no name is cut down to nothing.
        if (foundry > 0)
            face.truncate(foundry);
        if (!faces.contains(face))
            faces.append(face);
    }
    // A face the page names that this machine only has a stand-in for stays
    // the choice, so that OK keeps it.
    if (!initial.family().isEmpty() && !faces.contains(initial.family(), Qt::CaseInsensitive))
        faces.prepend(initial.family());
    m_faces->addItems(faces);
    m_sizes = new QListWidget(this);
    m_sizes->setObjectName(QStringLiteral("FontSizes"));
    m_sizes->setMaximumWidth(70);
    for (int size = SmallestSize; size <= LargestSize; ++size)
        m_sizes->addItem(QString::number(size));
    m_sample = new QLabel(QStringLiteral("AaBbYyZz"), this);
    m_sample->setObjectName(QStringLiteral("FontSample"));
    m_sample->setMinimumHeight(40);
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setFrameShape(QFrame::StyledPanel);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Font:"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Size:"), this), 0, 1);
    grid->addWidget(m_faces, 1, 0);
    grid->addWidget(m_sizes, 1, 1);
    grid->addWidget(m_sample, 2, 0, 1, 2);
    grid->addWidget(buttons, 3, 0, 1, 2);
    // Measured after the grid is filled, so larger system fonts widen the fixed size instead of
    // clipping the lists.
    setFixedSize(QSize(360, 320).expandedTo(minimumSizeHint()));

    // MatchFixedString ignores case, like the check that prepends a missing face.
    const QList<QListWidgetItem *> face = m_faces->findItems(initial.family(), Qt::MatchFixedString);
    m_faces->setCurrentRow(face.isEmpty() ? 0 : m_faces->row(face.first()));
    // A font set in pixels reports -1 points and so gets 8; 14 points becomes 11, which is row 3.
    const int size = qBound(SmallestSize, initial.pointSize(), LargestSize);
    m_sizes->setCurrentRow(size - SmallestSize);

    // Connected after the first rows are set, hence the explicit ShowSample call at the end.
    connect(m_faces, &QListWidget::currentRowChanged, this, &FontDialog::ShowSample);
    connect(m_sizes, &QListWidget::currentRowChanged, this, &FontDialog::ShowSample);
    connect(m_faces, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    ShowSample();
}

QFont FontDialog::SelectedFont() const
{
    // Starts from the application's default font: weight or italics of the initial font are not
    // carried over.
    QFont font;
    if (QListWidgetItem *face = m_faces->currentItem())
        font.setFamily(face->text());
    // With no current row, currentRow is -1 and the smallest size applies; row 2 gives 10 points.
    font.setPointSize(SmallestSize + qMax(0, m_sizes->currentRow()));
    return font;
}

void FontDialog::ShowSample()
{
    m_sample->setFont(SelectedFont());
}
