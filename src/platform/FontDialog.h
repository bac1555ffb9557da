#pragma once
#include <QDialog>
#include <QFont>

class QLabel;
class QListWidget;

// The font dialog of the look settings: a face and a size of 8 to 11 points,
// the only sizes the page's font tags can carry.
class FontDialog : public QDialog
{
    Q_OBJECT
public:
    explicit FontDialog(const QFont &initial, QWidget *parent = nullptr);
    QFont SelectedFont() const;

    static constexpr int SmallestSize = 8;
    static constexpr int LargestSize = 11;

private:
    void ShowSample();

    QListWidget *m_faces = nullptr;
    QListWidget *m_sizes = nullptr;
    QLabel *m_sample = nullptr;
};
