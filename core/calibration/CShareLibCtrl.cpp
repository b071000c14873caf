#include "calibration/CShareLibCtrl.h"

#include "common/CStopSignals.h"
#include "calibration/CalibrationLogging.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include "common/AtomicFileWrite.h"
#include "connection/CConnectionDataModel.h"
#include "common/CalItemNames.h"
#include "calibration/CalLibTables.h"
#include "QUILInstrumentLibrary.h"

namespace {

std::atomic<CShareLibCtrl*> g_statusTarget{nullptr};

const char* const kSupportLabels[CShareLibCtrl::kSupportQueryRats] = {"GSM |", "WCDMA |", "TDSCDMA |",
                                                                      "LTE |", "C2K |", "NR |"};

const char kConnectionCheckLegend[] = "(0:MD1, 1: MD1SW1, 2:MD1SW2, 3: MD3)";

// Adds two non-negative decimal digit strings.
QString AddDecimal(const QString& a, const QString& b)
{
    QString sum;
    int carry = 0;
    for (int i = a.size() - 1, j = b.size() - 1; i >= 0 || j >= 0 || carry; --i, --j) {
        const int digit = (i >= 0 ? a.at(i).unicode() - '0' : 0) + (j >= 0 ? b.at(j).unicode() - '0' : 0) + carry;
        sum.prepend(QChar('0' + digit % 10));
        carry = digit / 10;
    }
    return sum;
}

// a - b for decimal digit strings with a >= b (no leading zeros in either).
QString SubtractDecimal(const QString& a, const QString& b)
{
    QString difference;
    int borrow = 0;
    for (int i = a.size() - 1, j = b.size() - 1; i >= 0; --i, --j) {
        int digit = (a.at(i).unicode() - '0') - (j >= 0 ? b.at(j).unicode() - '0' : 0) - borrow;
        borrow = digit < 0 ? 1 : 0;
        difference.prepend(QChar('0' + digit + borrow * 10));
    }
    while (difference.size() > 1 && difference.at(0) == QLatin1Char('0'))
        difference.remove(0, 1);
    return difference;
}

bool LessDecimal(const QString& a, const QString& b)
{
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

QString StripLeadingZeros(const QString& digits)
{
    int first = 0;
    while (first < digits.size() && digits.at(first) == QLatin1Char('0'))
        ++first;
    return digits.mid(first);
}

// A calibration root names the connection type (or database need) of its category, or, as the
// crystal root, those of the RATs its AFC options name.
template <typename Predicate>
bool AnyRootCategory(const QVector<SEachRootInfoFromUI>& roots, Predicate matches)
{
    const QString xtalName = CalLibCategoryName(ECalLibCategory_Xtal);
    const QString afcName = QString::fromUtf8(CalLibCalItemById(ECalLibItem_Afc).m_name);
    for (const SEachRootInfoFromUI& root : roots) {
        if (matches(CalLibCategoryByName(root.m_rootName)))
            return true;
        if (root.m_rootName != xtalName)
            continue;
        const bool hasAfc = std::any_of(root.m_checkedItems.begin(), root.m_checkedItems.end(),
                                        [&](const SCheckedItemInfoFromUI& item) { return item.m_name == afcName; });
        if (!hasAfc)
            continue;
        for (const SOptionNodeInfoFromUI& option : root.m_checkedOptions) {
            if (option.m_parents.isEmpty() || option.m_parents.first() != afcName)
                continue;
            if (matches(CalLibCategoryByName(option.m_name)))
                return true;
        }
    }
    return false;
}

}  // namespace

CShareLibCtrl::CShareLibCtrl() : QObject(nullptr), m_connCtrl(nullptr)
{
    qRegisterMetaType<SRuntimeIterationInfo>("SRuntimeIterationInfo");
}

CShareLibCtrl::~CShareLibCtrl()
{
    ClearStatusTarget(this);
}

// ---- Calibration library

SEachItemOperationResult CShareLibCtrl::Start(const SCalLibConfig& config, QUILCalibrationLibrary_StatusCallback callback)
{
    SEachItemOperationResult result;
    result.m_itemName = QStringLiteral("QUILCalibrationLibrary_Start");
    result.m_resultCode = EQuilAppStatusCode_General_NotExecuted;

    // A path cut to the library's limit would name another file, so it is refused whole.
    for (int i = 0; i < SCalLibConfig::ePathCount; ++i) {
        const auto path = static_cast<SCalLibConfig::EPath>(i);
        const QString text = config.Path(path);
        if (text.size() <= QUIL_CALLIB_MAX_PATH_CHARS)
            continue;
        m_lastLibError = QStringLiteral("%1 is longer than the %2 characters the calibration library accepts: %3")
                             .arg(QString::fromLatin1(SCalLibConfig::PathName(path)))
                             .arg(QUIL_CALLIB_MAX_PATH_CHARS)
                             .arg(text);
        qCDebug(lcCalibration).noquote() << QStringLiteral("Start refused: ") + m_lastLibError;
        emit Signal_CalibrationRuntimeStatusUpdate(QStringLiteral("Auto Flow: ") + m_lastLibError, false);
        result.m_resultCode = EQuilAppStatusCode_Target_CalibrationFlowFailed;
        result.m_message = QStringLiteral("Start calibration failed - ") + m_lastLibError;
        return result;
    }

    QUILCalibrationLibrary_Start_Request request;
    request.cfg = config.m_record;
    request.ptrs = config.Pointers();
    const int ret =
        QUILCalibrationLibrary_Start(CConnectionCtrl::GetConnectionContext(), &request, callback, &m_stopFlag);
    if (ret == 0) {
        result.m_resultCode = EQuilAppStatusCode_Success;
    } else {
        result.m_resultCode = EQuilAppStatusCode_Target_CalibrationFlowFailed;
        result.m_message = QStringLiteral("Start calibration failed - ") + m_lastLibError;
    }
    return result;
}

void CShareLibCtrl::SetStatusTarget(CShareLibCtrl* target)
{
    g_statusTarget.store(target);
}

void CShareLibCtrl::ClearStatusTarget(CShareLibCtrl* target)
{
    CShareLibCtrl* expected = target;
    g_statusTarget.compare_exchange_strong(expected, nullptr);
}

void CShareLibCtrl::RuntimeStatusCallback(S_QUILCalibrationLibrary_STATUS_T status)
{
    CShareLibCtrl* target = g_statusTarget.load();
    if (target == nullptr) {
        qCWarning(lcCalibration, "Calibration library status dropped: no calibration control exists");
        return;
    }
    target->UpdateCalibrationRuntimeStatusUpdate(status);
}

void CShareLibCtrl::UpdateCalibrationRuntimeStatusUpdate(S_QUILCalibrationLibrary_STATUS_T status)
{
    // The library promises a terminated text; a report without one is read up to the field's end.
    const QString text = QString::fromUtf8(status.text, static_cast<int>(strnlen(status.text, sizeof(status.text))));
    qCDebug(lcCalibration).noquote() << QStringLiteral("Run-time status from shareLib ") + text;
    bool isInfo = true;
    if (status.is_error != 0) {
        m_lastLibError = text;
        isInfo = false;
    }
    emit Signal_CalibrationRuntimeStatusUpdate(text, isInfo);
}

// ---- Stop word

bool CShareLibCtrl::IsStopByUser() const
{
    // A console program's stop signal counts at once, before its hook sets the stop word: no
    // round starts after it.
    if (m_stopFlag.load() != kStopRequested && !CStopSignals::IsStopRequested())
        return false;
    qCDebug(lcCalibration, "Stop flag trigger");
    return true;
}

void CShareLibCtrl::RequestStop()
{
    m_stopFlag.store(kStopRequested);
}

// ---- Flow status and result log

void CShareLibCtrl::UpdateFlowStatus(const QString& text)
{
    emit Signal_FlowStatusUpdate(text);
}

void CShareLibCtrl::UpdateShareLibResultLog(const QString& path, const QString& text)
{
    QString localPath = path;
    localPath.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo info(localPath);
    // A folder or device where the log should be is not a log.
    if (localPath.isEmpty() || (info.exists() && !info.isFile()) || !QFileInfo(info.absolutePath()).isDir()) {
        qCDebug(lcCalibration).noquote() << QStringLiteral("UpdateShareLibResultLog failed: cannot open the file. ") + path;
        return;
    }
    QString error;
    if (!QuilAppendToFile(localPath, text.toLocal8Bit(), &error))
        NoteResultFileError(path, error);
}

void CShareLibCtrl::NoteResultFileError(const QString& path, const QString& error)
{
    qCDebug(lcCalibration).noquote() << QStringLiteral("Result file write failed: ") + path + QStringLiteral(" (") + error +
                              QLatin1Char(')');
    if (!m_resultFileError.isEmpty())
        return;
    m_resultFileError = QStringLiteral("Failed to write ") + path + QStringLiteral(" (") + error + QLatin1Char(')');
    emit Signal_CalibrationRuntimeStatusUpdate(m_resultFileError, false);
}

// ---- Connection

ERootConnectionType CShareLibCtrl::GetCurrentRootConnectionType()
{
    const bool multiModem = m_connCtrl.IsMdMultiSupported();
    const bool multiImage = m_connCtrl.IsMdMultiMdTypeSupported();
    if (!multiModem && !multiImage)
        return ERootConnectionType_MD1;
    const int modem = m_connCtrl.GetMdActiveIdx();
    if (modem == 2)
        return ERootConnectionType_MD3;
    if (modem != 0)
        return ERootConnectionType_None;
    // Images count only on a modem that has several: a target whose other modem carries the
    // images still runs MD1 as MD1.
    if (!multiImage || m_connCtrl.GetMdNumMdType(0) < 2)
        return ERootConnectionType_MD1;
    switch (m_connCtrl.GetMdActiveMdTypeIdx()) {
    case 0:
        return ERootConnectionType_MD1SW1;
    case 1:
        return ERootConnectionType_MD1SW2;
    default:
        return ERootConnectionType_MD1;
    }
}

bool CShareLibCtrl::IsNeedToSwitchConnection(bool needMd1Sw1, bool needMd1Sw2, ERootConnectionType type,
                                             int& mdIndex, int& mdTypeIndex)
{
    const bool multiModem = m_connCtrl.IsMdMultiSupported();
    const bool multiImage = m_connCtrl.IsMdMultiMdTypeSupported();
    if (!multiModem && !multiImage) {
        mdIndex = m_connCtrl.GetMdActiveIdx();
        mdTypeIndex = m_connCtrl.GetMdActiveMdTypeIdx();
        return false;
    }

    const ERootConnectionType current = GetCurrentRootConnectionType();
    qCDebug(lcCalibration).noquote() << "Connection check: current type " << current << ", input type " << type
                       << kConnectionCheckLegend;
    qCDebug(lcCalibration).noquote() << "Connection check: current mdIdx: " << m_connCtrl.GetMdActiveIdx() << ", MdTypeIdx"
                       << m_connCtrl.GetMdActiveMdTypeIdx();

    auto target = [&](int modem, int image) {
        mdIndex = modem;
        mdTypeIndex = image;
        return true;
    };
    if (multiImage) {
        if (type == current)
            return false;
        switch (type) {
        case ERootConnectionType_MD3:
            return target(2, 0);
        case ERootConnectionType_MD1SW1:
            return target(0, 0);
        case ERootConnectionType_MD1SW2:
            return target(0, 1);
        case ERootConnectionType_MD1:
            if (needMd1Sw1 && current != ERootConnectionType_MD1SW1)
                return target(0, 0);
            if (needMd1Sw2 && current != ERootConnectionType_MD1SW2)
                return target(0, 1);
            if (current == ERootConnectionType_MD3)
                return target(0, 0);
            return false;
        default:
            return false;
        }
    }
    if (type == current)
        return false;
    if (type == ERootConnectionType_MD1)
        return target(0, 0);
    if (type == ERootConnectionType_MD3)
        return target(2, 0);
    return false;
}

int CShareLibCtrl::SwitchFlow(int mdIndex, int mdTypeIndex)
{
    const bool imageSwitch = m_connCtrl.IsMdMultiMdTypeSupported() && mdIndex != 2;
    QString label;
    if (imageSwitch) {
        label = QStringLiteral("MD%1,SW%2").arg(mdIndex + 1).arg(mdTypeIndex + 1);
        qCDebug(lcCalibration).noquote() << QStringLiteral("    --- Switch modem tpye --- ") + label;
    } else {
        label = QStringLiteral("MD%1").arg(mdIndex + 1);
        qCDebug(lcCalibration).noquote() << QStringLiteral("    --- Switch modem --- ") + label;
    }
    emit Signal_CalibrationRuntimeStatusUpdate(QStringLiteral("Auto Flow: Switch to ") + label +
                                                   QStringLiteral(" for calibration..."),
                                               true);
    emit Signal_FlowStatusUpdate(QStringLiteral("Switch to ") + label + QStringLiteral(" for calibration..."));

    const int ret = imageSwitch ? m_connCtrl.SwitchMdTypeInternal(mdIndex, mdTypeIndex)
                                : m_connCtrl.SwitchMdInternal(mdIndex);
    emit Signal_SwitchConnectionDone();
    if (ret != 0) {
        qCDebug(lcCalibration, imageSwitch ? "    Switch modem type failed" : "    Switch modem failed");
        emit Signal_CalibrationRuntimeStatusUpdate(QStringLiteral("Auto Flow: Switch to ") + label +
                                                       QStringLiteral(" failed"),
                                                   false);
        return ret;
    }
    return 0;
}

int CShareLibCtrl::LoadDbFlow(const SFileInfoFromUI& fileInfo)
{
    if (m_modemDbCtrl.GetActiveMdDbStatus() != 0) {
        qCDebug(lcCalibration, "    Load DB: has loaded.");
        return 0;
    }
    emit Signal_FlowStatusUpdate(QStringLiteral("Loading DB for calibration..."));
    const ERootConnectionType current = GetCurrentRootConnectionType();

    auto loadFailed = [this]() {
        emit Signal_CalibrationRuntimeStatusUpdate(QStringLiteral("Auto Flow: Load DB failed."), false);
        return 1;
    };
    const SMdDbFileInfoFromUI* chosen = nullptr;
    for (const SMdDbFileInfoFromUI& entry : fileInfo.m_mdDbFiles) {
        qCDebug(lcCalibration).noquote() << "    Load DB: md Info---> " << entry.m_label << " currType" << current;
        emit Signal_CalibrationRuntimeStatusUpdate(QStringLiteral("Auto Flow: Load Modem DB..."), true);
        if (GetRootConnectionTypeByName(entry.m_label) == current) {
            chosen = &entry;
            break;
        }
    }
    if (chosen == nullptr)
        return loadFailed();

    qCDebug(lcCalibration, "    Load DB: in ---> ");
    wchar_t buffer[CModemDbCtrl::kPathCapacity] = {};
    if (chosen->m_label.contains(QLatin1String("Auto loading"))) {
        qCDebug(lcCalibration, "    Load DB: from target ");
        // The fetched file is stored in the front end's log folder; without one the run's log
        // folder stays where it is rather than becoming the current directory.
        QString& folder = CConnectionDataModel::GetInstance()->GetConnectionSettings().toolLogOption.toolLogStoredPath;
        if (!fileInfo.m_logFolderPath.isEmpty())
            folder = fileInfo.m_logFolderPath;
        // On a fresh machine the log root does not exist yet, and the target stores nothing
        // into a missing folder.
        QDir().mkpath(folder);
        const int ret = m_modemDbCtrl.GetDbFileFromTarget(buffer);
        if (ret != 0) {
            qCDebug(lcCalibration).noquote() << "    Get DB from target failed. Folder: " + folder;
            emit Signal_CalibrationRuntimeStatusUpdate(
                QStringLiteral("Auto Flow:  Get DB from target failed. Folder: ") + folder, false);
            // The load failed as much as when the file would not load: the user sees the same line.
            loadFailed();
            return ret;
        }
    } else {
        qCDebug(lcCalibration, "    Load DB: from file ");
        if (chosen->m_path.isEmpty()) {
            qCDebug(lcCalibration, "    Load DB: empty file path ");
            emit Signal_CalibrationRuntimeStatusUpdate(
                QStringLiteral("Auto Flow: Please configure the MD DB path to run calibration."), false);
            return 1;
        }
        // A path cut to the buffer would name another file, so it is refused whole.
        const std::wstring wide = chosen->m_path.toStdWString();
        if (wide.size() >= static_cast<std::size_t>(CModemDbCtrl::kPathCapacity)) {
            qCDebug(lcCalibration).noquote() << QStringLiteral("    Load DB: path longer than %1 characters: ")
                                          .arg(CModemDbCtrl::kPathCapacity - 1) +
                                      chosen->m_path;
            emit Signal_CalibrationRuntimeStatusUpdate(
                QStringLiteral("Auto Flow: MD DB path is longer than %1 characters: ")
                        .arg(CModemDbCtrl::kPathCapacity - 1) +
                    chosen->m_path,
                false);
            return 1;
        }
        std::copy(wide.begin(), wide.end(), buffer);
    }

    const QString bufferText = QString::fromWCharArray(buffer);
    qCDebug(lcCalibration).noquote() << QStringLiteral("    Load DB path ") + bufferText;
    if (!m_modemDbCtrl.LoadDbFromFile(bufferText)) {
        qCDebug(lcCalibration, "    Load DB failed ");
        return loadFailed();
    }
    if (!m_modemDbCtrl.IsDbConsistent()) {
        qCDebug(lcCalibration, "    DB is inconsistent!!!! ");
        emit Signal_CalibrationRuntimeStatusUpdate(
            chosen->m_label + QStringLiteral(" Modem DB version is inconsistent with SW version"), false);
        return kDbInconsistent;
    }
    return 0;
}

bool CShareLibCtrl::IsContainConnectionType(const QVector<SEachRootInfoFromUI>& roots, ERootConnectionType type)
{
    return AnyRootCategory(roots, [type](const SCalLibCategory& row) { return row.m_rootConnectionType == type; });
}

bool CShareLibCtrl::IsNeedLoadDb(const QVector<SEachRootInfoFromUI>& roots)
{
    return AnyRootCategory(roots, [](const SCalLibCategory& row) { return row.m_isDbNeeded == 1; });
}

ERootConnectionType CShareLibCtrl::GetRootConnectionTypeByName(const QString& label)
{
    if (label.contains(kMd1Sw1Text))
        return ERootConnectionType_MD1SW1;
    if (label.contains(kMd1Sw2Text))
        return ERootConnectionType_MD1SW2;
    if (label.contains(kMd1Text))
        return ERootConnectionType_MD1;
    return ERootConnectionType_None;
}

// ---- Testers

QString CShareLibCtrl::GetTesterName(int tester) const
{
    char name[QUIL_INSTR_NAME_CAPACITY] = {};
    if (QUILInstrumentLibrary_GetTesterName(tester, name, sizeof(name)) != 0)
        return QString();
    return QString::fromUtf8(name, static_cast<int>(strnlen(name, sizeof(name))));
}

bool CShareLibCtrl::QueryTesterSupport(int tester, int ratIndex, bool* calSupported, bool* testSupported) const
{
    std::int32_t cal = 0;
    std::int32_t test = 0;
    const bool ok = QUILInstrumentLibrary_GetTesterSupport(tester, ratIndex, &cal, &test) == 0;
    *calSupported = ok && cal != 0;
    *testSupported = ok && test != 0;
    return ok;
}

QStringList CShareLibCtrl::GetSupportInstrument(bool withSupport)
{
    qCDebug(lcCalibration, "GetSupportInstrument()");
    QStringList testers;
    for (int tester = 0; tester < kAlwaysOfferedTester; ++tester) {
        QString text = QStringLiteral("  ( Support: ");
        bool any = false;
        for (int rat = 0; rat < kSupportQueryRats; ++rat) {
            bool cal = false;
            bool test = false;
            QueryTesterSupport(tester, rat, &cal, &test);
            if (cal || test) {
                text += QString::fromLatin1(kSupportLabels[rat]);
                any = true;
            }
        }
        if (!any)
            continue;
        text += QStringLiteral(" )");
        const QString name = GetTesterName(tester);
        testers << (withSupport ? name + text : name);
    }
    testers << GetTesterName(kAlwaysOfferedTester);
    return testers;
}

int CShareLibCtrl::GetTesterFromString(const QString& text)
{
    for (int tester = 0; tester < kTesterCount; ++tester) {
        const QString name = GetTesterName(tester);
        // An index without a tester has an empty name; "empty name and a blank" would otherwise
        // match any text with a blank in it and pick a tester that does not exist.
        if ((!name.isEmpty() && text.contains(name + QLatin1Char(' '))) || text == name) {
            qCDebug(lcCalibration).noquote() << QStringLiteral("Build tester ------- ") + name;
            return tester;
        }
    }
    return -1;
}

bool CShareLibCtrl::IsRatSupportedByTester(int tester, const QString& categoryName)
{
    if (tester == kAlwaysOfferedTester)
        return true;
    static const struct {
        int category;
        int rat;
    } kRatOfCategory[] = {{ECalLibCategory_Gsm, QUIL_INSTR_RAT_GSM},
                          {ECalLibCategory_Wcdma, QUIL_INSTR_RAT_WCDMA},
                          {ECalLibCategory_Tdscdma, QUIL_INSTR_RAT_TDSCDMA},
                          {ECalLibCategory_Lte, QUIL_INSTR_RAT_LTE},
                          {ECalLibCategory_C2k, QUIL_INSTR_RAT_C2K}};
    for (const auto& entry : kRatOfCategory) {
        if (categoryName != CalLibCategoryName(entry.category))
            continue;
        bool cal = false;
        bool test = false;
        QueryTesterSupport(tester, entry.rat, &cal, &test);
        return cal || test;
    }
    return true;
}

// ---- Text

QString CShareLibCtrl::IncreaseTrailingNumber(const QString& text, int step)
{
    if (step == 0)
        return text;
    int start = text.size();
    while (start > 0 && text.at(start - 1) >= QLatin1Char('0') && text.at(start - 1) <= QLatin1Char('9'))
        --start;
    const QString prefix = text.left(start);
    // Worked on as decimal text: a barcode may have more digits than any integer type holds.
    const QString number = StripLeadingZeros(text.mid(start));
    if (number.isEmpty())
        return prefix + QString::number(step);
    const QString magnitude = QString::number(static_cast<qint64>(step) < 0 ? -static_cast<qint64>(step)
                                                                            : static_cast<qint64>(step));
    if (step > 0)
        return prefix + AddDecimal(number, magnitude);
    if (LessDecimal(number, magnitude))
        return prefix + QLatin1Char('-') + SubtractDecimal(magnitude, number);
    return prefix + SubtractDecimal(number, magnitude);
}
