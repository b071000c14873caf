// The IMEI text rules of the window: judging, splitting and showing an IMEI, its check digit,
// and what happens when the person finishes editing an IMEI cell.
#include "View/CImeiForm.h"
#include "ImeiWriterLogging.h"

#include "View/CImeiLineEditDelegate.h"
#include "cores/CGeneralCore.h"

#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegExpValidator>
#include <QSpacerItem>
#include <QTableWidget>

bool CImeiForm::IsValidImei(QString imei)
{
    // Acceptable: 14 digits; Intermediate: fewer digits, also none. Both may be typed on.
    const QRegExpValidator validator(QRegExp(QStringLiteral("[0-9]\\d{13}"), Qt::CaseSensitive, QRegExp::RegExp));
    int position = 0;
    const QValidator::State state = validator.validate(imei, position);
    qCDebug(lcImeiWriter).noquote() << QStringLiteral("Check if is valid Imei. validator state: ") + QString::number(state) +
                              QStringLiteral(" (0:Invalid, 1:Intermediate, 2:Acceptable)");
    return state != QValidator::Invalid;
}

CImeiForm::ParseResult CImeiForm::ParseComposedImeiString(QString composed, QString& imei, QString& checksumInFile,
                                                          QString& checksum)
{
    imei.clear();
    checksumInFile.clear();
    checksum.clear();
    if (composed.isEmpty()) {
        qCDebug(lcImeiWriter) << "IMEI is empty";
        return Correct;
    }
    if (composed.size() > kImeiDigits + 1 || composed.size() < kImeiDigits) {
        qCDebug(lcImeiWriter) << "IMEI format is wrong";
        imei = composed;
        return ImeiFormatIncorrect;
    }
    imei = composed.left(kImeiDigits);
    if (composed.size() == kImeiDigits + 1)
        checksumInFile = composed.right(1);
    if (!IsValidImei(imei))
        return ImeiFormatIncorrect;
    if (!CheckDigitOf(imei, &checksum))
        return CheckDigitQueryFailed;
    return checksumInFile.isEmpty() || checksumInFile == checksum ? Correct : ChecksumIncorrect;
}

void CImeiForm::SetImeiCellText(int row, int column, QString imei)
{
    QString spaced;
    for (int i = 0; i < imei.size(); ++i) {
        spaced += imei.at(i);
        if ((i + 1) % 4 == 0)
            spaced += QLatin1Char(' ');
    }
    SetCellText(row, column, spaced);
}

QString CImeiForm::GetImeiCellText(int row, int column) const
{
    return CellText(row, column).replace(QStringLiteral(" "), QString(), Qt::CaseSensitive);
}

bool CImeiForm::AskCorrectChecksum()
{
    QMessageBox box;
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(QStringLiteral("Warning"));
    box.setText(QStringLiteral("<P><FONT COLOR='#000080'><FONT SIZE='4'>") + QStringLiteral("Checksum Incorrect") +
                QStringLiteral("</FONT></FONT></P>"));
    box.setInformativeText(QStringLiteral("Do you want to correct it automatically?"));
    QPushButton* correct = box.addButton(QStringLiteral("Correct it"), QMessageBox::YesRole);
    box.addButton(QStringLiteral("Don't Correct"), QMessageBox::NoRole);
    box.setDefaultButton(correct);
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(400, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0, 1,
                      grid->columnCount());
    box.exec();
    return box.clickedButton() == correct;
}

bool CImeiForm::CheckDigitOf(const QString& imei, QString* digit)
{
    unsigned short value = 0;
    digit->clear();
    if (!CGeneralCore::GetInstance()->GetImeiChecksum(imei, &value))
        return false;
    *digit = QString::number(value);
    return true;
}

void CImeiForm::ReportCheckDigitQueryFailed(int row)
{
    const QString text = QStringLiteral("The check digit of SIM%1 could not be computed: the target's check-digit "
                                        "query failed")
                             .arg(row + 1);
    qCDebug(lcImeiWriter).noquote() << text;
    SetCellColour(row, 2, Qt::red);
    SetErrorStatus(text);
}

void CImeiForm::Slot_ImeiDataCommitted(QWidget* editor)
{
    qCDebug(lcImeiWriter) << "CImeiForm::Slot_ImeiDataCommitted";
    m_statusLabel->clear();
    // The editor knows the row it was opened for; the current row only when it was clicked.
    bool hasRow = false;
    int row = editor ? editor->property(CImeiLineEditDelegate::kRowProperty).toInt(&hasRow) : -1;
    if (!hasRow)
        row = m_imeiTable->currentRow();
    if (row < 0 || row >= m_imeiTable->rowCount())
        return;
    SetCellText(row, 2, QString());
    auto* lineEdit = qobject_cast<QLineEdit*>(editor);
    const QString text = lineEdit ? lineEdit->text().remove(QLatin1Char(' ')) : QString();
    if (text.isEmpty())
        return;
    if (IsValidImei(text)) {
        qCDebug(lcImeiWriter).noquote() << QStringLiteral("valid imei: ") + text;
        SetCellColour(row, 1, Qt::black);
        QString digit;
        if (!CheckDigitOf(text, &digit)) {
            ReportCheckDigitQueryFailed(row);
            return;
        }
        SetCellText(row, 2, digit);
        SetCellColour(row, 2, Qt::black);
    } else {
        qCDebug(lcImeiWriter).noquote() << QStringLiteral("invalid imei: ") + text;
        SetCellColour(row, 1, Qt::red);
    }
}
