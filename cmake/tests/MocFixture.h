#pragma once
// A header whose moc code depends on what moc learns from Qt's headers: the moc code registers
// the type of a signal argument that is a pointer to a QObject only when moc has read that
// class in Qt's headers. It includes a standard header too, which the moc of our own targets
// is not to read.
#include <QWidget>
#include <vector>

class CMocFixture : public QWidget
{
    Q_OBJECT

signals:
    void PageShown(QWidget *page, int index);

private:
    std::vector<int> m_indexes;
};
