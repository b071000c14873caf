#pragma once
// Entry field of "unsignedRange" table cells: a 32-bit unsigned value shown in a chosen base
// (MIPI code words in hexadecimal, for example). Every change of the text is checked against
// the limits; a refused change puts the last accepted text back.
#include <QLineEdit>
#include <QString>

#include <cstdint>

class QWheelEvent;

class CUnsignedSpinBox : public QLineEdit {
    Q_OBJECT
public:
    // Bases outside 2..36 fall back to 10: a model could name any number.
    CUnsignedSpinBox(QWidget* parent, int displayBase);
    ~CUnsignedSpinBox() override;

    // Set both limits before the first text, so that the first text is checked against them.
    void SetMaxValue(std::uint32_t value) { m_maxValue = value; }
    void SetMinValue(std::uint32_t value) { m_minValue = value; }
    std::uint32_t GetMaxValue() const { return m_maxValue; }
    std::uint32_t GetMinValue() const { return m_minValue; }
    int GetDisplayBase() const { return m_displayBase; }
    QString GetLastValidText() const { return m_lastValidText; }

    // `value` written in `base` with upper-case digits and no prefix.
    static QString FormatValue(std::uint32_t value, int base);
    static int SanitizeBase(int base);

public slots:
    void validate(QString input);

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    int m_displayBase;
    QString m_lastValidText;
    std::uint32_t m_maxValue;
    std::uint32_t m_minValue;
};
