#pragma once
// The line editor of an IMEI cell: it puts a blank after every fourth typed character and takes
// back a character that goes beyond its maximum length, with a tool tip saying why.
#include <QLineEdit>

class CImeiLineEdit : public QLineEdit {
    Q_OBJECT
public:
    static constexpr int kDefaultMaxInputLen = 128;

    explicit CImeiLineEdit(QWidget* parent = nullptr);

    // A negative length keeps the one before.
    void SetMaxInputLen(int length);
    int MaxInputLen() const { return m_maxInputLen; }

public slots:
    void Slot_TextChanged(const QString& text);

private:
    int m_maxInputLen = kDefaultMaxInputLen;
};
