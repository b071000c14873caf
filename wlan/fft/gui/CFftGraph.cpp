// The capture window: its controls, their handlers and the settings calls.
#include "wlan/fft/gui/CFftGraph.h"

#include "wlan/engine/ULMAX.h"
#include "wlan/fft/CFftAdcFile.h"
#include "wlan/fft/ZvbTriggerNames.h"
#include "wlan/platform/CZvbIniReader.h"
#include "wlan/platform/CZvbPaths.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

namespace {

// The plot's preferred size, also the size the graph is created with; resizeEvent then fits the
// graph to whatever the layout grants.
constexpr int kPlotWidth = 870;
constexpr int kPlotHeight = 400;

// The plot's own area; the graph draws on it.
class CPlotArea : public QWidget
{
public:
    explicit CPlotArea(CFftGraph* owner) : QWidget(owner), m_owner(owner)
    {
        // The plot shrinks with the window on a small screen, never below what it can draw in.
        setMinimumSize(400, 300);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    QSize sizeHint() const override { return {kPlotWidth, kPlotHeight}; }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        // The window can be laid out or painted before CreateDefaultGraph has made a graph, so the
        // pointer is tested here and in paintEvent.
        if (CGraph* graph = m_owner->Graph())
            graph->SetPosition(0, 0, width(), height());
    }
    void paintEvent(QPaintEvent*) override
    {
        if (CGraph* graph = m_owner->Graph()) {
            QPainter painter(this);
            graph->Paint(painter);
        }
    }

private:
    CFftGraph* m_owner;
};

// Reads the digits at the front and stops at the first other character: "200us" gives 200. Empty
// text, or text that starts with no number, gives 0.
int leadingDecimal(const QString& text)
{
    return std::atoi(text.toLatin1().constData());
}

} // namespace

// Builds the window with its lists still empty. OnInitDialog has to follow before the window is
// used, as showDialog does, because it fills the lists, sets the start values and makes the graph.
CFftGraph::CFftGraph(ULMAX* engine, QWidget* parent)
    : QDialog(parent), m_session(engine, engine->FftCapture()),
      m_iFftGraphState(engine->FftCapture().m_iFftGraphState), m_pEngine(engine), m_model(engine->FftCapture()),
      m_FreqPlot(CFftCapture::kFreqItems), m_TimeItemsKorv(65536)
{
    setWindowTitle(QStringLiteral("FFT Capture"));
    BuildControls();
    // The capture thread must not touch widgets: it asks this window's thread to.
    m_session.m_onCaptureRead = [this] {
        // The window is the context object, so Qt runs the call on its thread and drops it if the
        // window is destroyed first. The family and m_iFFTSize are read when the call runs, not
        // when the capture was read.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (IsFamily("Korv") || IsFamily("Surn"))
                    UpdateFrequenyTimeDomain();
                else
                    UpdateFrequenyTimeDomain_N(m_iFFTSize);
            },
            Qt::QueuedConnection);
    };
    m_session.m_onCaptureEnded = [this] {
        QMetaObject::invokeMethod(this, [this] { OnCaptureEnded(); }, Qt::QueuedConnection);
    };
}

// Both session callbacks hold a pointer to this window, so the capture thread must have ended
// before any member is destroyed.
CFftGraph::~CFftGraph()
{
    // The capture ends before the window and its settings go.
    m_model.StopCaptureThread();
}

// Returns the buttons to their idle state on the window's own thread. The save button is enabled
// again here because StartRegisterCapture switches it off.
void CFftGraph::OnCaptureEnded()
{
    static_cast<QPushButton*>(Control(1000))->setText(QStringLiteral("Start &Capture"));
    Control(1001)->setEnabled(true);
}

// Formats into a fixed buffer, so text beyond 511 characters is cut. The finished line is passed
// on as an argument to "%s", which keeps a percent sign in it, from a file name for instance, from
// being read as a format again.
void CFftGraph::Trace(const char* format, ...)
{
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    m_pEngine->PrintMessage(3, "%s", line);
}

// Gives null for an id that BuildControls did not register. Callers that cast the result with
// static_cast and use it at once rely on the id being registered with exactly that widget type.
QWidget* CFftGraph::Control(int id) const
{
    const auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
}

// Null both for an unknown id and for a control of another type, since qobject_cast checks the
// real class; Check works the same way.
QComboBox* CFftGraph::Combo(int id) const
{
    return qobject_cast<QComboBox*>(Control(id));
}

QCheckBox* CFftGraph::Check(int id) const
{
    return qobject_cast<QCheckBox*>(Control(id));
}

// A missing list or one without a selection (index -1) counts as entry 0, so the result can be
// used as a position, though the list may still be empty.
int CFftGraph::ClampedIndex(const QComboBox* combo)
{
    const int index = combo ? combo->currentIndex() : -1;
    return index < 0 ? 0 : index;
}

// Maps the node list's text to the type number kept in m_model.m_iTypeSelect. A text containing
// ADC gives 0, the words in kKinds give 3 to 8 by their place, and everything else, empty text
// included, gives 1. For example, a text ending in ":DFS" matches at k = 4 and gives 7.
int CFftGraph::NodeType(const std::string& text)
{
    if (text == "0x6:ADC")
        return 0;
    const auto after = [&text](const char* word) {
        // The search starts at the second character, so a word at the very front of the text does
        // not count as a match.
        const std::size_t at = text.find(word, 1);
        return at != std::string::npos;
    };
    if (after("ADC"))
        return 0;
    // The position in this array is part of the result: inserting or reordering words changes the
    // type numbers of those behind.
    static const char* const kKinds[] = {"DLPF", "AGCDGC", "PKLIM", "CIC", "DFS", "Thermal"};
    for (int k = 0; k < 6; ++k)
        if (after(kKinds[k]))
            return 3 + k;
    return 1;
}

int CFftGraph::SystemBwCode() const
{
    return m_pEngine->Device().CurrentSystemBW;
}

// Creates the controls first, then sorts them into groups and rows, then connects the handlers.
// That order matters: the group calls look controls up by id, and an id not yet added would hand a
// null widget to the layout. The numeric ids are the only link between this method and the
// handlers, so a changed id must be changed in each place that names it.
void CFftGraph::BuildControls()
{
    // The map only finds widgets; it does not own them. Qt deletes them through their parents.
    auto add = [this](int id, QWidget* w) {
        w->setObjectName(QString::number(id));
        m_controls[id] = w;
        return w;
    };
    auto combo = [&](int id) { return static_cast<QComboBox*>(add(id, new QComboBox(this))); };
    auto check = [&](int id, const char* text) { return static_cast<QCheckBox*>(add(id, new QCheckBox(text, this))); };
    // Putting a control in a group makes the box its parent, so hiding the box hides its contents
    // as well. With id 0 the box is not registered and SetShown cannot reach it.
    auto group = [&](int id, const char* title, std::initializer_list<QWidget*> children) {
        auto* box = new QGroupBox(QString::fromLatin1(title), this);
        if (id)
            add(id, box);
        auto* l = new QHBoxLayout(box);
        l->setContentsMargins(4, 2, 4, 2);
        for (QWidget* c : children)
            l->addWidget(c);
        return box;
    };

    m_plotArea = new CPlotArea(this);
    auto* start = static_cast<QPushButton*>(add(1000, new QPushButton(QStringLiteral("Start Capture"), this)));
    auto* save = static_cast<QPushButton*>(add(1001, new QPushButton(QStringLiteral("Save ADC Data"), this)));
    auto* close = static_cast<QPushButton*>(add(1005, new QPushButton(QStringLiteral("Close"), this)));
    auto* platformStart = static_cast<QPushButton*>(add(1036, new QPushButton(QStringLiteral("Start"), this)));
    auto* iqToGraph = add(1049, new QPushButton(QStringLiteral("IQ To Graph"), this));
    iqToGraph->hide();

    QWidget* rx[4];
    for (int i = 0; i < 4; ++i)
        rx[i] = check(1006 + i, QString("RX%1").arg(i).toLatin1().constData());
    check(1011, "160M");
    check(1012, "Trigger");
    check(1014, "I");
    check(1015, "Q");
    check(1016, "Golden Unit");
    // Boxes that are hidden still carry state: OnInitDialog ticks 1021, GetWFFISelect reads 1021
    // and 1022, and a capture start reads 1027.
    check(1021, "WF0")->hide();
    check(1022, "WF1")->hide();
    check(1027, "Once")->hide();
    check(1028, "ALL");
    for (int id : {1002, 1013, 1017, 1018, 1020, 1023, 1026, 1029, 1031, 1033, 1035, 1037, 1038})
        combo(id);
    // Long lists show a part of the chosen text; the open list shows it whole.
    for (const auto& [id, chars] : {std::pair<int, int>{1017, 18}, {1020, 18}, {1029, 10}, {1031, 14}, {1033, 14}}) {
        Combo(id)->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        Combo(id)->setMinimumContentsLength(chars);
    }
    for (int id : {1019, 1024, 1025, 1030})
        add(id, new QLineEdit(this));
    // Twelve hex digits make the six bytes of m_BSSID.
    static_cast<QLineEdit*>(Control(1030))->setMaxLength(12);
    // Edits as wide as what they take: 12 hex digits, or a few decimal digits.
    const QFontMetrics digits(font());
    Control(1030)->setFixedWidth(digits.horizontalAdvance(QStringLiteral("0000000000000")) + 12);
    for (int id : {1019, 1024, 1025})
        Control(id)->setFixedWidth(digits.horizontalAdvance(QStringLiteral("000000")) + 12);
    add(1040, new QLabel(QStringLiteral("CaptureTime"), this));
    add(1039, new QLabel(QStringLiteral("FFT Size "), this));
    auto* stopLabel = new QLabel(QStringLiteral("CaptureStopCycle"), this);
    add(1032, new QRadioButton(QStringLiteral("I Q Data"), this));
    add(1034, new QRadioButton(QStringLiteral("Freq Power Data"), this));

    // Rows of group boxes under the plot, sized to their texts; they scroll on a small screen.
    auto* panel = new QWidget;
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(4);
    // Each row is as wide as its groups.
    auto row = [&](std::initializer_list<QWidget*> groups) {
        auto* line = new QHBoxLayout;
        line->setSpacing(4);
        for (QWidget* g : groups)
            line->addWidget(g);
        line->addStretch();
        rows->addLayout(line);
    };
    m_typeGroup = group(0, "Type", {Control(1011), Control(1012)});
    auto* fftSize = new QWidget(this);
    auto* fftSizeLine = new QHBoxLayout(fftSize);
    fftSizeLine->setContentsMargins(4, 2, 4, 2);
    fftSizeLine->addWidget(Control(1039));
    fftSizeLine->addWidget(Control(1035));
    row({group(0, "WF Select", {Control(1002), Control(1028)}), group(0, "RX Path", {rx[0], rx[1], rx[2], rx[3]}),
         m_typeGroup, group(0, "Domain", {Control(1013)}),
         group(0, "Time Range", {Control(1026), Control(1018), Control(1014), Control(1015)})});
    row({group(1048, "Golden Select", {Control(1016)}), group(1055, "Trigger Mode", {Control(1017)}),
         group(1054, "Capture Delay(ms)", {Control(1019)}), group(1050, "BBP Trigger Event", {Control(1020)}), fftSize});
    row({group(1051, "Node", {Control(1023)}), group(1046, "Trigger Band ", {Control(1031)}),
         group(1047, "MAC Trigger Event", {Control(1029), Control(1030)}), group(1052, "Trigger Phy", {Control(1037)}),
         group(1053, "Capture Source", {Control(1038)})});
    row({group(1041, "Platform", {Control(1033), platformStart}), group(1042, "Save Data", {Control(1032), Control(1034)}),
         group(0, "ICAP", {Control(1040), Control(1024), stopLabel, Control(1025)})});
    rows->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QWidget* b : {static_cast<QWidget*>(start), static_cast<QWidget*>(save), static_cast<QWidget*>(close)})
        buttons->addWidget(b);
    auto* top = new QVBoxLayout(this);
    auto* scroll = new QScrollArea(this);
    // The panel was made without a parent; the scroll area takes ownership of it here.
    scroll->setWidget(panel);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_panel = scroll;
    // Only the plot has a stretch factor, so spare height goes to it and not to the rows of
    // controls.
    top->addWidget(m_plotArea, 1);
    top->addWidget(scroll, 0);
    top->addLayout(buttons);

    // The activated signal comes only from a choice by the user, not from setCurrentIndex.
    // OnInitDialog can therefore fill and preset the lists without running these handlers, but has
    // to set the matching members itself.
    connect(Combo(1013), QOverload<int>::of(&QComboBox::activated), this, [this](int) { OnDomainChanged(); });
    connect(Combo(1018), QOverload<int>::of(&QComboBox::activated), this, [this](int) {
        m_iTimeEnd = leadingDecimal(Combo(1018)->currentText());
        OnDomainChanged();
    });
    connect(Combo(1026), QOverload<int>::of(&QComboBox::activated), this, [this](int) {
        m_iTimeStart = leadingDecimal(Combo(1026)->currentText());
        OnDomainChanged();
    });
    connect(Combo(1023), QOverload<int>::of(&QComboBox::activated), this, [this](int) { OnNodeChanged(); });
    connect(Combo(1002), QOverload<int>::of(&QComboBox::activated), this, [this](int) {
        m_iWFSelect = ClampedIndex(Combo(1002));
        OnDomainChanged();
    });
    connect(Combo(1035), QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        // The sizes go by position and must keep the order of the entries OnInitDialog adds to
        // this list. An index outside the table leaves the size as it was.
        static const int kSizes[] = {1024, 2048, 4096, 8192};
        if (index >= 0 && index < 4)
            m_iFFTSize = kSizes[index];
        OnDomainChanged();
    });
    connect(Combo(1037), QOverload<int>::of(&QComboBox::activated), this,
            [this](int) { m_iTriggerPhy = ClampedIndex(Combo(1037)); });
    connect(Combo(1029), QOverload<int>::of(&QComboBox::activated), this, [this](int) {
        // The whole text is compared, so it must stay identical to the entry OnInitDialog adds to
        // list 1029.
        const bool ownMac = Combo(1029)->currentText() == QLatin1String("0x2000:OwnMac");
        Control(1030)->setEnabled(!ownMac);
        if (ownMac)
            std::fill(std::begin(m_BSSID), std::end(m_BSSID), 0);
    });
    // The clicked signal, like activated above, is not sent by setChecked; ticks set in code do
    // not reach these members.
    connect(Check(1012), &QCheckBox::clicked, this, [this](bool on) { m_iTrigger = on; });
    connect(Check(1016), &QCheckBox::clicked, this, [this](bool on) {
        m_iGoldenUnit = on;
        // The golden curve shows at the next build; redraw now so the box does what it says.
        RefreshGraph();
    });
    connect(Check(1014), &QCheckBox::clicked, this, [this](bool on) {
        m_iGoldenUnitIOutput = on;
        RefreshGraph();
    });
    connect(Check(1015), &QCheckBox::clicked, this, [this](bool on) {
        m_iGoldenUnitQOutput = on;
        RefreshGraph();
    });
    connect(Check(1011), &QCheckBox::clicked, this, [this](bool on) { m_i160M = on; });
    connect(Check(1028), &QCheckBox::clicked, this, [this](bool on) {
        m_iShowWFAll = on;
        OnDomainChanged();
    });
    connect(start, &QPushButton::clicked, this, [this] { OnStartCaptureClicked(); });
    connect(save, &QPushButton::clicked, this, [this] { OnSaveAdcDataClicked(); });
    connect(close, &QPushButton::clicked, this, [this] { reject(); });
    connect(platformStart, &QPushButton::clicked, this, [this] { OnPlatformStartClicked(); });
}

// Applies one settings flag to a set of controls: 0 hides them, 1 shows and enables them, 2
// disables them and leaves their visibility alone. Other values leave them as they are, and
// unknown ids are skipped.
void CFftGraph::SetShown(const std::vector<int>& ids, int flag)
{
    for (int id : ids)
        if (QWidget* w = Control(id)) {
            if (flag == 0)
                w->setVisible(false);
            else if (flag == 1) {
                w->setVisible(true);
                w->setEnabled(true);
            } else if (flag == 2)
                w->setEnabled(false);
        }
}

// Fills the lists, applies the settings file and ends with the first drawing. Meant to run once
// for each window: lists such as 1013 and 1035 are appended to without being cleared, so a second
// run would double their entries. The three families in the first branch get a reduced set-up
// without settings file, node list or path list.
void CFftGraph::OnInitDialog()
{
    static const char* const kName = "CFftGraph::OnInitDialog";
    // The window and the model each hold a size; both start at 1024 to agree with entry 0 of list
    // 1035, selected below.
    m_iFFTSize = 1024;
    m_model.m_iFFTSize = 1024;
    m_model.SetChipId(static_cast<unsigned>(m_pEngine->PLOX_GetChipID()));

    QComboBox* platform = Combo(1033);
    platform->clear();
    // OnPlatformStartClicked derives the platform number from the position plus one, so the
    // entries must stay in the order of their prefixes without gaps: "0x0A:DRAM+SDXC" is at index
    // 9 and gives 10.
    for (const char* item : {"0x01:DRAM Only", "0x02:DRAM+PCIe", "0x03:DRAM+SATA", "0x04:DRAM+USB3", "0x05:DRAM+USB2",
                             "0x06:DRAM+EPHY", "0x07:DRAM+RGMII", "0x08:DRAM+SGMII", "0x09:DRAM+NAND",
                             "0x0A:DRAM+SDXC", "0x0B:All 1", "0x0C:All 2"})
        platform->addItem(item);
    platform->setCurrentIndex(0);
    m_bPlatformStarted = 0;
    static_cast<QPushButton*>(Control(1036))->setText(QStringLiteral("Start"));
    for (const char* size : {"1024", "2048", "4096", "8192"})
        Combo(1035)->addItem(size);
    Combo(1035)->setCurrentIndex(0);

    // Nothing is added to the node list in this branch, so OnNodeChanged at the end sees empty
    // text and sets type 1. It also creates the graph, which the other branch does earlier.
    if (IsFamily("Nauv") || IsFamily("Kimb") || IsFamily("Lisk")) {
        Check(1006)->setChecked(true);
        Check(1007)->setChecked(true);
        Control(1008)->setEnabled(false);
        Control(1009)->setEnabled(false);
        Combo(1017)->addItems({"Auto", "Manual"});
        Control(1017)->setEnabled(false);
        Control(1031)->setEnabled(false);
    } else {
        const std::string ini = CZvbIniReader::ReadSettingsFile(CZvbPaths::SettingsFile());
        CFftSettings& settings = m_model.m_settings;
        Check(1006)->setChecked(true);
        for (int id = 1006; id <= 1009; ++id)
            Control(id)->setEnabled(false);
        for (const char* name : g_IcapTriggerNames)
            Combo(1017)->addItem(name);
        // This family has its own fixed event list. Its settings are loaded only after that, so
        // events from the file do not enter the list.
        if (IsFamily("Wemp")) {
            Control(1031)->setEnabled(false);
            for (const char* e : {"0x00000000:FreeRun", "0x00000008:FCSError", "0x00000020:SIGError",
                                  "0x00000080:LTFSYNCAbort", "0x00000200:CCKAbort", "0x00000800:AGCPOPTrig",
                                  "0x80000000:TOAETrig", "0x00000002:PD", "0x00000001:Auto", "0x00080000:BFAGC",
                                  "0x00200000:RDD", "0x00020000:ACID", "0x00008000:NBID",
                                  "0x02000000:BTAGCGainChange"})
                Combo(1020)->addItem(e);
        } else {
            Control(1031)->setEnabled(true);
            Combo(1031)->addItems({"0x0:Trigger Band0", "0x1:Trigger Band1"});
            if (!IsFamily("Zarn"))
                Combo(1031)->addItems({"0x2:Trigger Band0|1", "0x3:Trigger Band0&1"});
            Combo(1037)->clear();
            Combo(1037)->addItems({"0x0: Trigger Phy0", "0x1: Trigger Phy1"});
            m_iTriggerPhy = 0;
            Combo(1038)->clear();
            Combo(1038)->addItems({"0x0: WiFi", "0x6: AFE"});
            m_iCaptureSource = 0;
            Combo(1029)->addItems({"0x2000:OwnMac", "0x20:SourceAddr"});
            Control(1030)->setEnabled(false);
            settings.LoadDialogKeys(ini, m_model.ChipId());
            // Events from the settings file replace the built-in list as a whole; the two are not
            // merged.
            if (!settings.m_events.empty())
                for (const std::string& e : settings.m_events)
                    Combo(1020)->addItem(QString::fromStdString(e));
            else
                for (const char* e : {"0x00000000:FreeRun", "0x20000000:EBFEnable", "0x08000000:MURXPyload",
                                      "0x00000008:FCSError", "0x00000020:SIGError", "0x08000080:LTFSYNCAbort",
                                      "0x08000200:CCKAbort", "0x00000800:AGCPOPTrig", "0x80000000:TOAETrig",
                                      "0x00000002:PD", "0x00000001:Auto", "0x00080000:BFAGC", "0x00200000:RDD",
                                      "0x00020000:ACID", "0x00008000:NBID"})
                    Combo(1020)->addItem(e);
        }
        if (IsFamily("Wemp"))
            settings.LoadDialogKeys(ini, m_model.ChipId());
        // An empty list gets index -1, meaning no selection, which ClampedIndex and the count
        // tests at capture start allow for.
        for (int id : {1017, 1020, 1029, 1031, 1037, 1038})
            Combo(id)->setCurrentIndex(Combo(id)->count() ? 0 : -1);
        if (m_pEngine->Device().m_iDBDCChip == 0)
            Control(1031)->setEnabled(false);
        for (const std::string& n : settings.m_nodes)
            Combo(1023)->addItem(QString::fromStdString(n));
        Combo(1023)->setCurrentIndex(Combo(1023)->count() ? 0 : -1);
        settings.GetFFTBWScaleIniSettings(ini, m_model.ChipId());

        // These flags are applied after the enabling and disabling above and override it: a band
        // flag of 1, for example, enables list 1031 again even if it was just disabled.
        const CFftSettings::SShowFlags& show = settings.m_show;
        SetShown({1040, 1024}, show.capTime);
        // Ticked in code because the box is hidden; OnStartCaptureClicked copies it to m_iOnce.
        Check(1027)->setChecked(true);
        SetShown({1035, 1039}, show.size);
        SetShown({1054, 1019}, show.capDelay);
        SetShown({1041, 1033, 1036}, show.platform);
        SetShown({1042, 1032, 1034}, show.saveData);
        // Has to be set before CreateDefaultGraph below, which chooses the plot's title by it.
        m_iGoldenShow = settings.m_iGoldenShow;
        SetShown({1048, 1016, 1014, 1015}, show.golden);
        SetShown({1050, 1020}, show.event);
        SetShown({1046, 1031}, show.band);
        SetShown({1047, 1029, 1030}, show.trigEvent);
        SetShown({1055, 1017}, show.trigMode);
        SetShown({1052, 1037}, show.triggerPhy);
        SetShown({1053, 1038}, show.captureSource);

        const int paths = settings.m_nFFTTOTWIFI;
        // m_pGraph is null until this call, so the path count can only be set afterwards.
        CreateDefaultGraph();
        m_pGraph->SetPathCount(paths);
        Trace("==> %s nFFTTOTWIFI %d\t\n", kName, paths);
        Control(1011)->hide();
        Control(1012)->hide();
        m_typeGroup->hide();
        QComboBox* wf = Combo(1002);
        // With -1 the entries depend on the family: WF0 alone for Surn, WF0 to WF3 for Korv,
        // otherwise WF0, WF1 and WF0+1. Any other value is used as a count, so 2 gives WF0 and
        // WF1, and 0 leaves the list empty. The position chosen, not the text, becomes
        // m_iWFSelect.
        if (paths == -1) {
            wf->addItem("WF0");
            if (!IsFamily("Surn")) {
                wf->addItem("WF1");
                if (IsFamily("Korv"))
                    wf->addItems({"WF2", "WF3"});
                else
                    wf->addItem("WF0+1");
            }
        } else {
            for (int i = 0; i < paths; ++i)
                wf->addItem(QString("WF%1").arg(i));
        }
        wf->setCurrentIndex(wf->count() ? 0 : -1);
        static_cast<QLineEdit*>(Control(1024))->setText("10");
        static_cast<QLineEdit*>(Control(1025))->setText("10");
    }

    m_i160M = 0;
    m_model.SyncBandwidthFromDevice(SystemBwCode());
    Combo(1013)->addItems({"Frequency", "Time"});
    Combo(1013)->setCurrentIndex(0);
    Combo(1026)->addItems({"0us", "20us", "50us", "100us", "200us"});
    Combo(1026)->setCurrentIndex(0);
    Combo(1018)->addItems({"20us", "50us", "100us", "200us", "400us"});
    // Index 3 is "200us", so the time range starts out as 0 to 200.
    Combo(1018)->setCurrentIndex(3);
    m_iTrigger = 0;
    static_cast<QLineEdit*>(Control(1019))->setText("200");
    m_iCaptureDelay = 200;
    Check(1021)->setChecked(true);
    Check(1014)->setChecked(true);

    // Presetting the controls ran no handler, so the members are copied from them here, before
    // OnNodeChanged draws.
    m_iTimeStart = leadingDecimal(Combo(1026)->currentText());
    m_iTimeEnd = leadingDecimal(Combo(1018)->currentText());
    m_iGoldenUnitIOutput = Check(1014)->isChecked();
    m_iGoldenUnitQOutput = Check(1015)->isChecked();
    static_cast<QRadioButton*>(Control(1032))->setChecked(true);
    OnNodeChanged();
    // Comes last because the size hints depend on the texts in the lists and on which groups are
    // shown.
    FitToScreen();
}

// The size at which nothing has to scroll. It asks the panel inside the scroll area, since a
// scroll area limits its own hint and would report too little for long rows.
QSize CFftGraph::FullSize() const
{
    const QSize panel = m_panel->widget()->sizeHint();
    const QSize buttons = Control(1000)->sizeHint();
    // Margins and spacing of the window's column.
    return {std::max(kPlotWidth, panel.width()) + 24, kPlotHeight + panel.height() + buttons.height() + 40};
}

void CFftGraph::FitToScreen()
{
    const QSize wanted = FullSize();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        resize(wanted);
        return;
    }
    // The window frame takes some of the screen too.
    const QSize room = screen->availableGeometry().size() - QSize(16, 48);
    // The controls show whole when the screen has room for them beside a plot of its least size.
    const QSize panel = m_panel->widget()->sizeHint();
    const int plotLeast = m_plotArea->minimumHeight();
    // If the available room is 720 high and the plot needs at least 300, a panel of up to 340 is
    // kept whole (340 + 300 + 80 = 720). A taller one gets no minimum height and scrolls instead.
    if (panel.height() + plotLeast + 80 <= room.height())
        m_panel->setMinimumHeight(panel.height());
    if (panel.width() + 24 <= room.width())
        m_panel->setMinimumWidth(panel.width());
    // Width and height are limited separately, so a narrow screen does not reduce the height as
    // well.
    resize(wanted.boundedTo(room));
}

// Puts an empty plot with default axes in place. The graph object is made on the first call and
// kept; the plot settings are new each time, and m_pPlotItems is cleared so that no earlier curve
// is still pointed to. Callers that want the data back must follow with a redraw, as
// OnDomainChanged does.
void CFftGraph::CreateDefaultGraph()
{
    if (!m_pGraph)
        m_pGraph = std::make_unique<CGraph>(m_plotArea, 0, 0, kPlotWidth, kPlotHeight, 0);
    m_pPlotItems = nullptr;
    m_lpfs = std::make_unique<FunctionParams>();
    m_lpfs->type = 9;
    m_lpfs->style = 1;
    m_lpfs->title = m_iGoldenShow ? "The noise is larger than golden noise power by" : "";
    m_lpfs->xLegend = "Frequency";
    m_lpfs->yLegend = "Power Spectrum Magnitude (dB)";
    m_lpfs->xMin = -20.0;
    m_lpfs->xMax = 20.0;
    m_lpfs->yMin = -20.0;
    m_lpfs->yMax = 60.0;
    m_pGraph->DoFunction(m_lpfs.get());
}

// The common path for most display choices: back to the default plot, then the domain, then the
// redraw. The domain has to be set after the reset and before RefreshGraph. Text that matches
// neither name leaves the previous domain in force.
void CFftGraph::OnDomainChanged()
{
    CreateDefaultGraph();
    if (Combo(1013)->currentText() == QLatin1String("Time")) {
        m_iDomain = 0;
        m_pGraph->SetFrequencyDomain(0);
    } else if (Combo(1013)->currentText() == QLatin1String("Frequency")) {
        m_iDomain = 1;
        m_pGraph->SetFrequencyDomain(1);
    }
    RefreshGraph();
}

// The type must reach the model before the redraw that OnDomainChanged triggers.
void CFftGraph::OnNodeChanged()
{
    m_model.m_iTypeSelect = NodeType(Combo(1023)->currentText().toStdString());
    OnDomainChanged();
}

void CFftGraph::OnPlatformStartClicked()
{
    // Positions count from 0 and platform numbers from 1: "0x03:DRAM+SATA" is at index 2 and gives
    // 3.
    const int id = ClampedIndex(Combo(1033)) + 1;
    auto* button = static_cast<QPushButton*>(Control(1036));
    if (m_bPlatformStarted == 0) {
        button->setText(QStringLiteral("Stop"));
        m_bPlatformStarted = 1;
        m_pEngine->PLOX_TriggerPlatformModule(1, id);
    } else {
        button->setText(QStringLiteral("Start"));
        m_bPlatformStarted = 0;
        m_pEngine->PLOX_TriggerPlatformModule(0, id);
    }
}

// One button both starts and stops. While m_iFftGraphState is not 0 a press only clears it and
// resets the text; it does not wait for the capture thread, unlike reject. Otherwise the controls
// are read into members, and the family decides between StartRegisterCapture and the session's own
// capture thread.
void CFftGraph::OnStartCaptureClicked()
{
    m_bNoNeedGraph = 0;
    m_iDeviceType = m_pEngine->PLOX_GetSelectDeviceType();
    if (m_iFftGraphState != 0) {
        m_iFftGraphState = 0;
        static_cast<QPushButton*>(Control(1000))->setText(QStringLiteral("Start &Capture"));
        return;
    }
    m_model.SyncBandwidthFromDevice(SystemBwCode());
    // An empty list passes null instead of text. The converted text is a temporary that lives
    // until the end of the full expression, so its pointer is valid during the call but must not
    // be kept.
    m_iEvt = static_cast<int>(m_pEngine->GetComboHex(Combo(1020)->count() ? Combo(1020)->currentText().toLatin1().constData() : nullptr));
    m_iNode = static_cast<int>(m_pEngine->GetComboHex(Combo(1023)->count() ? Combo(1023)->currentText().toLatin1().constData() : nullptr));
    m_iCaptureSource = static_cast<int>(m_pEngine->GetComboHex(Combo(1038)->count() ? Combo(1038)->currentText().toLatin1().constData() : nullptr));
    m_iOnce = Check(1027)->isChecked();
    m_iWFSelect = ClampedIndex(Combo(1002));
    const int capTime = leadingDecimal(static_cast<QLineEdit*>(Control(1024))->text());
    const int stopLen = leadingDecimal(static_cast<QLineEdit*>(Control(1025))->text());
    // The two edits are converted with the device's current bandwidth code, so a later bandwidth
    // change does not alter these lengths until the next start.
    m_iCaptureStopLen = static_cast<int>(m_model.ConvertCaptureTimeToLength(capTime, SystemBwCode()));
    m_iCaptureStopCycle = static_cast<int>(m_model.ConvertCaptureTimeToLength(stopLen, SystemBwCode()));
    Trace("%s  m_iEvt = %d, m_iNode = %d m_iCaptureSource = %d\n", "CFftGraph::OnBnClickedButStartCapture", m_iEvt,
          m_iNode, m_iCaptureSource);
    // Replaces the id from PLOX_GetChipID that OnInitDialog gave the model with the one for the
    // family.
    m_model.SetChipId(m_pEngine->ChipIdForFamily());
    // These five families leave here; the trigger band, MAC event and BSSID code below is not
    // reached for them.
    for (const char* family : {"Nauv", "Kimb", "Dosk", "Lisk", "Wemp"})
        if (IsFamily(family)) {
            StartRegisterCapture();
            return;
        }
    if (IsFamily("Korv")) {
        const auto code = [this](int id) {
            return static_cast<int>(
                m_pEngine->GetComboHex(Combo(id)->count() ? Combo(id)->currentText().toLatin1().constData() : nullptr));
        };
        m_iTriggerBand = code(1031);
        m_iMacTriggerEvt = code(1029);
        // Twelve characters as the edit holds them; missing ones count as no hex digit.
        std::string digits = static_cast<QLineEdit*>(Control(1030))->text().toStdString();
        // Keeps the buffer at twelve characters for the six bytes: four typed digits are followed
        // by eight zero characters instead of ending the string early.
        digits.resize(12, '\0');
        HexStringToBytes(m_BSSID, digits.c_str(), 6);
        Trace("%s  m_iTriggerBand = %d, m_iFWBW = %d m_iMacTriggerEvt = %d\n", "CFftGraph::OnBnClickedButStartCapture",
              m_iTriggerBand, m_model.m_iFWBW, m_iMacTriggerEvt);
        Trace("==> %s BSSID %02X%02X%02X%02X%02X%02X\n", "CFftGraph::OnBnClickedButStartCapture", m_BSSID[0],
              m_BSSID[1], m_BSSID[2], m_BSSID[3], m_BSSID[4], m_BSSID[5]);
    }
    // The same choice of builder as in the callback for a finished read; the two places have to
    // agree, or the plot would change its method during a capture.
    if (IsFamily("Korv") || IsFamily("Surn"))
        UpdateFrequenyTimeDomain();
    else
        UpdateFrequenyTimeDomain_N(m_iFFTSize);
    OnDomainChanged();
    // The text changes only once the thread has started, so a failed start leaves the button
    // offering a start.
    if (m_session.StartCaptureThread())
        static_cast<QPushButton*>(Control(1000))->setText(QStringLiteral("Stop &Capture"));
}

// Turns the two hidden boxes into one number: 0 for the first alone, 1 for the second alone, 2 for
// both. With neither ticked the previous value stays and only a trace line is written.
void CFftGraph::GetWFFISelect()
{
    const bool wf0 = Check(1021)->isChecked(), wf1 = Check(1022)->isChecked();
    if (wf0 && wf1)
        m_model.m_iWFFISelect = 2;
    else if (wf0 || wf1)
        m_model.m_iWFFISelect = wf0 ? 0 : 1;
    else
        Trace("%s  WiFi Select error\n", "CFftGraph::GetWFFISelect");
}

// Capture start for the families listed in OnStartCaptureClicked. The steps depend on their order:
// path and channel are set first, capture is enabled next, and the receiver is started after the
// pause. The pause runs on the window's thread, so the window does not react for 1.5 seconds.
void CFftGraph::StartRegisterCapture()
{
    ULMAX& e = *m_pEngine;
    OnDomainChanged();
    GetWFFISelect();
    e.PLOX_SetRxPath(0);
    const DeviceSystem& device = e.Device();
    // The stored band and last argument send the current channel again.
    e.PLOX_DBDCSetChannel(e.Test().m_ChannelBand, device.CurrentChannel, 0, device.CurrentSystemBW,
                          m_model.m_iCurrentBW, 0, 0, e.Test().m_ChannelBand, e.Test().m_NewFreq);
    UpdateFrequenyTimeDomain();
    e.PLOX_FWPacketCMD_ClockSwitchDisable(1);
    e.PLOX_EnableFFTCapture(1);
    // The receiver settles before the capture memory is armed.
    QThread::msleep(1500);
    e.PLOX_StartRx();
    // Saving is off while this kind of capture runs; OnCaptureEnded enables it again.
    Control(1001)->setEnabled(false);
    m_iDeviceType = e.PLOX_GetSelectDeviceType();
    if (!m_session.StartRegisterCaptureThread())
        return;
    static_cast<QPushButton*>(Control(1000))->setText(QStringLiteral("Stop &Capture"));
}

// Asks for a file name and leaves the writing to CFftAdcFile::Save. Cancelling writes nothing. The
// name is used as chosen, without a suffix being added, and a failed write shows only in the
// trace, not in a message box.
void CFftGraph::OnSaveAdcDataClicked()
{
    static const char* const kName = "CFftGraph::OnBnClickedButSaveAdcData";
    Trace("==> %s m_bNoNeedGraph %d\t\n", kName, m_bNoNeedGraph);
    const auto* freqPower = qobject_cast<const QAbstractButton*>(Control(1034));
    QFileDialog chooser(this, QStringLiteral("Open Script File"), QString::fromStdString(CZvbPaths::ProgramDir()),
                        QStringLiteral("adc Files(*.adc)"));
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return;
    CFftAdcFile::SRequest request;
    request.file = chooser.selectedFiles().front().toStdString();
    request.doneFile = m_session.CaptureDoneFile();
    // I/Q data is the default: frequency and power data are saved only if button 1034 exists and
    // is checked.
    request.saveIQ = !(freqPower && freqPower->isChecked());
    request.centreMHz = m_session.ChannelCentreMHz();
    Trace("==> %s szFile %s\n", kName, request.file.c_str());
    if (!CFftAdcFile::Save(m_model, request))
        Trace("==> %s %s cannot be written\n", kName, request.file.c_str());
}

int CFftGraph::SetFFTSettings(int action, const int* value, int a3, const void* bssid, int a5)
{
    return m_session.SetFFTSettings(action, value, a3, bssid, a5);
}

int CFftGraph::StartFFTCapture(int bStart)
{
    return m_session.StartFFTCapture(bStart);
}

CFftGraph* CFftGraph::SetWFSelectMask(int mask)
{
    m_model.m_iWFSelectMask = mask;
    return this;
}

void CFftGraph::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // The plot is a widget of its own, so a repaint of the window asks for one of the plot too;
    // update only queues it.
    m_plotArea->update();
}

// Qt also sends the Escape key and the frame's close button here, so each of these ways to close
// stops the capture. QDialog::reject is not called: the window is hidden and no finished signal is
// sent.
void CFftGraph::reject()
{
    // Closing hides the window; a running capture ends (its thread joined) so the model is idle.
    m_model.StopCaptureThread();
    static_cast<QPushButton*>(Control(1000))->setText(QStringLiteral("Start &Capture"));
    hide();
}

// ---- the device layer's hooks ----------------------------------------------------------------

namespace {

// Shows or hides the device's window. A non-zero show always builds a new one, so lists and
// settings are read afresh; zero hides the existing window, or creates a hidden one if there is
// none. The result is 1 in every case, also when no window could be made.
int showDialog(DeviceSystem& device, int show)
{
    // Widgets need a QApplication; the cast gives null both for a console application and for none
    // at all.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        device.pEngine->PrintMessage(3, "%s show %d: no window loop, no FFT capture dialog\n",
                                     "DeviceSystem::ShowFFTCaptureDialog", show);
        return 1;
    }
    auto* dialog = static_cast<CFftGraph*>(device.m_pFFTDlg);
    if (show && dialog) {
        // The destructor stops a running capture before the new window is built on the same
        // engine.
        delete dialog;
        device.m_pFFTDlg = dialog = nullptr;
    }
    if (!dialog) {
        dialog = new CFftGraph(device.pEngine);
        dialog->OnInitDialog();
        device.m_pFFTDlg = dialog;
        // Widgets must go before the application does: a window still there when the loop
        // ends is released then.
        QPointer<CFftGraph> guard(dialog);
        DeviceSystem* owner = &device;
        // Each new window adds its own connection, and those of replaced windows remain. They do
        // no harm: the guarded pointer turns null when its window is deleted, and the handler
        // returns before it touches the owner.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, QCoreApplication::instance(),
                         [guard, owner] {
                             if (!guard)
                                 return;
                             // The device's pointer is cleared only if it still names this window,
                             // and before the delete, so it does not point to a destroyed object.
                             if (owner->m_pFFTDlg == guard.data())
                                 owner->m_pFFTDlg = nullptr;
                             delete guard.data();
                         });
    }
    dialog->setVisible(show != 0);
    return 1;
}

void releaseDialog(void* dialog)
{
    // Without the application its widgets cannot be deleted any more; the process is ending.
    if (QCoreApplication::instance())
        delete static_cast<CFftGraph*>(dialog);
}

} // namespace

// Has to run before the device layer is asked for the window. Both hooks cast the stored pointer
// back to CFftGraph, so m_pFFTDlg may hold nothing else.
void ZvbRegisterFftDialog()
{
    DeviceSystem::SFftDialogHooks hooks;
    hooks.show = &showDialog;
    hooks.release = &releaseDialog;
    DeviceSystem::SetFftDialogHooks(hooks);
}
