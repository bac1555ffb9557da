#include "platform/SingleLineEdit.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <memory>

namespace SingleLineEdit {

void KeepFirstLine(QLineEdit *edit)
{
    if (!edit || edit->property("keepsFirstLine").toBool())
        return;
    edit->setProperty("keepsFirstLine", true);
    // The text before the change, to tell the inserted piece from what stood there.
    auto before = std::make_shared<QString>(edit->text());
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, before](const QString &text) {
        static const QRegularExpression lineBreak(QStringLiteral("[\\r\\n]"));
        const qsizetype at = text.indexOf(lineBreak);
        if (at < 0) {
            *before = text;
            return;
        }
        const QString &old = *before;
        qsizetype prefix = 0;
        while (prefix < old.size() && prefix < text.size() && old[prefix] == text[prefix])
            ++prefix;
        qsizetype suffix = 0;
        while (suffix < old.size() - prefix && suffix < text.size() - prefix
               && old[old.size() - 1 - suffix] == text[text.size() - 1 - suffix])
            ++suffix;
        QString inserted = text.mid(prefix, text.size() - prefix - suffix);
        inserted.truncate(inserted.indexOf(lineBreak) < 0 ? inserted.size() : inserted.indexOf(lineBreak));
        QString kept = text.left(prefix) + inserted + text.right(suffix);
        // A line break that stood there before (text set from code) goes too.
        kept.truncate(kept.indexOf(lineBreak) < 0 ? kept.size() : kept.indexOf(lineBreak));
        *before = kept;
        // Handlers of the edit see the kept text as its latest change.
        edit->setText(kept);
        edit->setCursorPosition(int(qMin(prefix + inserted.size(), kept.size())));
    });
}

void KeepFirstLineIn(QWidget *window)
{
    if (!window)
        return;
    for (QLineEdit *edit : window->findChildren<QLineEdit *>())
        KeepFirstLine(edit);
}

} // namespace SingleLineEdit
