#pragma once
// The calibration controller: the process-wide object a front end asks what the connected target
// offers and through which it runs a calibration selection. It is also the object the
// calibration library's status reports go to.
//
// Here: the look-ups of the library's category and item tables, the builders of the offer's
// entries, and the building of the library's configuration for one round of a selection. Runs
// on its caller's thread.
#include <QString>
#include <QStringList>

#include "CC2kCapability.h"
#include "CGsmCapability.h"
#include "CShareLibCtrl.h"
#include "CWcdmaCapability.h"
#include "CalibrationRecords.h"
#include "SCalLibConfig.h"

class CCalibrationCtrl : public CShareLibCtrl {
    Q_OBJECT
public:
    // Built on first use (thread-safe), destroyed at process exit.
    static CCalibrationCtrl* GetInstance();

    // ---- Table look-ups. Each answers the table row itself; failed look-ups answer the
    // table's "End" row. Names compare case-sensitively.
    static SCalLibCategory& GetCategoryById(int id);
    static SCalLibCategory& GetCategoryByName(const QString& name);
    // The name of categories 0 .. 13; "Not Root Name" for any other id.
    static QString GetCategoryName(int id);
    static const SCalLibItem& GetCalItemById(int id);
    static const SCalLibItem& GetTestItemById(int id);
    // The row of that name within the category's block of ids.
    static const SCalLibItem& GetCalItemByName(const QString& name, int categoryId);
    static const SCalLibItem& GetTestItemByName(const QString& name, int categoryId);
    // "[ a b ]"; "[ ]" for an empty list.
    static QString ListToString(const QStringList& list);

    // ---- Entries of the offer
    static SAllItemByRoot MakeCategoryInfo(const QString& name);
    static SCalItemNodeInfo MakeCalItem(const QString& name, const QStringList& settings);
    static SOptionNodeInfo MakeTestItem(const QStringList& parents, const QString& name, const QStringList& settings);

    // ---- The library's configuration of one round
    SCalLibConfig BuildCmd(const SCalTestInfoFromUI info);
    void BuildFileConfigCmd(const SFileInfoFromUI info, SCalLibConfig& config);
    void BuildTesterCmd(const QString tester, const bool isReset, SCalLibConfig& config);
    void BuildMultiRatCommonCmd(const SEachRootInfoFromUI root, SCalLibConfig& config);
    void BuildXCalCmd(const SEachRootInfoFromUI root, SCalLibConfig& config);
    void BuildGsmCalCmd(const SEachRootInfoFromUI root, SCalLibConfig& config);
    void BuildGsmTestCmd(const SEachRootInfoFromUI root, SCalLibConfig& config);
    void BuildWcdmaCalCmd(const SEachRootInfoFromUI root, SCalLibConfig& config);
    void BuildWcdmaTestCmd(const SEachRootInfoFromUI root, SCalLibConfig& config);
    void BuildTdscdmaCalCmd(const SEachRootInfoFromUI root, SCalLibConfig& config);
    void BuildTdscdmaTestCmd(const SEachRootInfoFromUI root, SCalLibConfig& config);
    void BuildLteCalCmd(const SEachRootInfoFromUI root, SCalLibConfig& config);
    void BuildLteTestCmd(const SEachRootInfoFromUI root, SCalLibConfig& config);
    void BuildNrCalCmd(const SEachRootInfoFromUI root, SCalLibConfig& config);
    void BuildNrTestCmd(const SEachRootInfoFromUI root, SCalLibConfig& config);
    void BuildC2kCalCmd(const SEachRootInfoFromUI root, SCalLibConfig& config);
    void BuildC2kTestCmd(const SEachRootInfoFromUI root, SCalLibConfig& config);

    // The two-port request of the run, taken from the selection when a flow starts; read by the
    // configuration builders.
    bool GetTwoPortFlag() const { return m_isTwoPort; }
    void SetTwoPortFlag(bool isTwoPort) { m_isTwoPort = isTwoPort; }

protected:
    CCalibrationCtrl();
    ~CCalibrationCtrl() override;

    bool m_isTwoPort = false;

    // Views of the process-wide capability caches.
    CGsmCapability m_gsmCapability;
    CWcdmaCapability m_wcdmaCapability;
    CC2kCapability m_c2kCapability;
};
