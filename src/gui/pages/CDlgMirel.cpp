#include "pages/CDlgMirel.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <random>
#include <unistd.h>

#include "appliances/CWaerme.h"
#include "document/COrvalinDoc.h"
#include "platform/mfc/CFile.h"
#include "platform/mfc/CodePage.h"
#include "platform/qt/CDC.h"
#include "platform/qt/MessageRouter.h"
#include "platform/ui/UiHooks.h"
#include "settings/COrvalinApp.h"
#include "settings/ProgramFolders.h"
#include "values/BrstTabelle.h"

namespace {

// Takes the user's input off the queue unhandled for as long as it lives.
class CInputDiscarder : public QObject {
public:
    CInputDiscarder() { qApp->installEventFilter(this); }
    ~CInputDiscarder() override { qApp->removeEventFilter(this); }
    CInputDiscarder(const CInputDiscarder &) = delete;
    CInputDiscarder &operator=(const CInputDiscarder &) = delete;

protected:
    bool eventFilter(QObject *, QEvent *e) override {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
            return true;
        case QEvent::Close:
            // a window's close button is input too; a close the program makes is not
            return e->spontaneous();
        default:
            return false;
        }
    }
};

constexpr const char *kExchangeFile = "orvalin.mtp";
constexpr const char *kTransferFile = "vrq_transfer.ini";
// What the partner program leaves is its own data; far larger is no exchange text.
constexpr uint64_t kMaxExchange = 16u << 20;

CString InFolder(const CString &folder, const char *name) {
    return folder + BackslashIfMissing(folder) + name;
}

// A number of the transfer file: comma or point as decimal separator.
double IniNumber(const CString &ini, const char *key, double def) {
    CString text;
    if (!COrvalinApp::ReadIniString("WRZ", key, text, ini, "") || text.IsEmpty())
        return def;
    std::string s = text.str();
    for (char &ch : s)
        if (ch == ',')
            ch = '.';
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return def;
    double x = def;
    const auto r = std::from_chars(s.data() + b, s.data() + s.size(), x);
    return r.ec == std::errc() && std::isfinite(x) ? x : def;
}

int IniInt(const CString &ini, const char *key, int def) {
    int v = def;
    COrvalinApp::ReadIniInt("WRZ", key, &v, ini, def);
    return v;
}

CString IniText(const CString &ini, const char *key) {
    CString v;
    COrvalinApp::ReadIniString("WRZ", key, v, ini, "");
    return v;
}

} // namespace

CDlgMirel::CDlgMirel(QWidget *parent) : CVRQDialog(IDD, parent, nullptr, 0) {
    setWindowTitle(QString::fromUtf8("Zugberechnung nach..."));
    auto *layout = new QVBoxLayout(this);
    const struct {
        int id;
        const char *text;
    } buttons[] = {{IDC_WKO_FACHREGELN, "WKO Fachregeln"},
                   {IDC_WKO_BERECHNUNG, "WKO Berechnung"},
                   {IDC_GKO_FACHREGELN, "GKO Fachregeln"},
                   {IDC_GKO_BERECHNUNG, "GKO Berechnung"},
                   {IDC_WKO_QUICK, "WKO Quick"}};
    for (const auto &b : buttons)
        layout->addWidget(MakeButton(b.id, QString::fromUtf8(b.text)));
    auto *note =
        new QLabel(QString::fromUtf8("Das Starten der Zugberechnung kann einige Sekunden dauern !"), this);
    SetDlgCtrlID(note, IDC_HINWEIS);
    note->setStyleSheet(QStringLiteral("color: rgb(0,0,255)"));
    layout->addWidget(note);
    layout->addWidget(MakeButton(2, QStringLiteral("Abbrechen")));
}

bool CDlgMirel::OnCommand(int id) {
    switch (id & 0xFFFF) {
    case IDC_WKO_FACHREGELN:
        m_nAction = 1;
        RunWithExchangeFile();
        return true;
    case IDC_WKO_BERECHNUNG:
        RunAction(2);
        return true;
    case IDC_GKO_FACHREGELN:
        RunAction(3);
        return true;
    case IDC_GKO_BERECHNUNG:
        RunAction(4);
        return true;
    case IDC_WKO_QUICK:
        RunAction(5);
        return true;
    default:
        return CVRQDialog::OnCommand(id);
    }
}

CString CDlgMirel::MakeRequestKey(const CString &present, int action) {
    const int a = action >= 1 && action <= 5 ? action : 1;
    const std::string &p = present.str();
    if (p.size() == 11 && p.compare(0, 3, "ORV") == 0)
        return CString(p.substr(0, 10) + static_cast<char>('0' + a));
    std::random_device rd;
    return CString::Formatted("ORV%06XA%d", static_cast<unsigned>(rd() & 0xFFFFFF), a);
}

CString CDlgMirel::ExchangeFolder() {
    return COrvalinDoc::GetAllgemeinIniFolder();
}

CString CDlgMirel::PartnerProgram() {
    return FindFileNoCase(InFolder(GetProgramFolder(), "mirtool5.exe"));
}

void CDlgMirel::RunWithExchangeFile() {
    const CString file = InFolder(ExchangeFolder(), kExchangeFile);
    if (!m_strExchange.IsEmpty()) {
        try {
            // the program's text is 8-bit Windows text; in memory (and in the project) it is
            // UTF-8, every byte kept
            const std::string bytes = orv::Utf8ToDisk(m_strExchange.view());
            WriteFileAtomically(file, bytes.data(), bytes.size());
        } catch (const CFileException &) {
            // the program then starts without the appliance's earlier data, as with a new one
        }
    }
    m_nAction = 1;
    m_strKey = MakeRequestKey(m_strKey, 1);
    RunPartnerProgram();
    if (m_nResult != 1) {
        // the lent text lives in the appliance; the file is only for the program's run
        if (!m_strExchange.IsEmpty())
            ::unlink(file.c_str());
        return;
    }
    std::string bytes;
    if (ReadRegularFile(file, kMaxExchange, bytes) == ReadFileResult::ok) {
        ::unlink(file.c_str());
        if (const size_t zero = bytes.find('\0'); zero != std::string::npos)
            bytes.resize(zero);
        m_strExchange = CString(orv::DiskToUtf8(bytes));
    } else {
        m_strExchange.Empty();
    }
}

void CDlgMirel::RunAction(int action) {
    m_nAction = action;
    m_strKey = MakeRequestKey(m_strKey, action);
    RunPartnerProgram();
}

void CDlgMirel::RunPartnerProgram() {
    const CString program = PartnerProgram();
    // The answer of an earlier run must not pass for this run's: a run that is cancelled
    // leaves no transfer file, and the old one (same key) would overwrite the user's edits.
    const CString transfer = InFolder(ExchangeFolder(), kTransferFile);
    if (::unlink(transfer.c_str()) != 0 && errno != ENOENT) {
        AfxMessageBox(CString::Formatted("Die Datei %s kann nicht gelöscht werden.", transfer.c_str()),
                      MB_OK | MB_ICONEXCLAMATION);
        m_nResult = 2;
        return;
    }
    QProcess process;
    process.setProgram(ToQString(program));
    process.setArguments({QStringLiteral("Orvalin"), ToQString(m_strKey)});
    process.setWorkingDirectory(ToQString(ExchangeFolder()));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    process.start();
    if (!process.waitForStarted(-1)) {
        QApplication::restoreOverrideCursor();
        const CString commandLine = program + " Orvalin " + m_strKey;
        AfxMessageBox(CString("Fehler beim ausführen von ;\n") + commandLine +
                          CString::Formatted("\n(Code : %08x)", static_cast<unsigned>(process.error())),
                      MB_OK);
        m_nResult = 2;
        return;
    }
    // While the program runs the windows stay painted, but what is typed or clicked meanwhile
    // is thrown away, Escape included: nothing of it is carried out once the program has ended.
    QWidget wait(parentWidget(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    wait.setObjectName(QStringLiteral("PartnerWait"));
    wait.setWindowTitle(QString::fromUtf8("Zugberechnung nach..."));
    wait.setWindowModality(Qt::ApplicationModal);
    auto *layout = new QVBoxLayout(&wait);
    layout->addWidget(new QLabel(QString::fromUtf8("Die Zugberechnung läuft. Bitte warten ..."), &wait));
    if (process.state() != QProcess::NotRunning) {
        CInputDiscarder discard;
        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        wait.show();
        if (process.state() != QProcess::NotRunning)
            loop.exec();
        wait.hide();
    }
    process.waitForFinished(-1);
    QApplication::restoreOverrideCursor();
    // A program that crashed or was killed left nothing to rely on: its exchange text may be
    // half written, so nothing of it is taken.
    if (process.exitStatus() == QProcess::CrashExit) {
        AfxMessageBox(CString("Das Programm ") + program +
                          " wurde nicht ordnungsgemäß beendet; es wurde nichts übernommen.",
                      MB_OK | MB_ICONEXCLAMATION);
        m_nResult = 3;
        return;
    }
    // An error code says the run failed: what it left must not pass for a result.
    if (process.exitCode() != 0) {
        AfxMessageBox(
            CString("Das Programm ") + program +
                CString::Formatted(" hat mit dem Fehlercode %d geendet; es wurde nichts übernommen.",
                                   process.exitCode()),
            MB_OK | MB_ICONEXCLAMATION);
        m_nResult = 3;
        return;
    }
    m_nResult = 1;
}

bool CDlgMirel::TakeTransfer(CWaerme &w, const CString &ini, const CString &key) {
    if (IniText(ini, "Key") != key || key.IsEmpty())
        return false;
    w.m_Hersteller.SetValue(IniText(ini, "Hersteller"));
    w.m_Typ.SetValue(IniText(ini, "Typ"));
    w.m_Beschreibung.SetValue(IniText(ini, "Art"));
    w.m_Brst.SetValue(static_cast<short>(FindFuelIndex(IniInt(ini, "Brennstoff", 11))));
    w.m_Qn.SetValue(IniNumber(ini, "Qn", 0.0));
    const struct {
        CWDouble &v;
        const char *key;
    } entered[] = {{w.m_Eta, "ETA"}, {w.m_Qf, "Qf"}, {w.m_Tw, "Tw"}, {w.m_CO2, "CO2"}, {w.m_M, "m"}};
    for (const auto &e : entered) {
        e.v.SetValue(IniNumber(ini, e.key, 0.0));
        e.v.SetState(WS_EINGABE);
    }
    double pw = IniNumber(ini, "Pw", 0.0);
    if (pw < 0.0)
        pw = 0.0;
    w.m_Pw.SetValue(pw);
    w.m_Pw.SetState(WS_EINGABE);
    w.m_Pwo.SetValue(pw == 0.0 ? 0.0 : -pw);
    w.m_PwuFlag = 0;
    w.m_Dhw.SetValue(IniNumber(ini, "Dhw", 0.0));
    const int form = IniInt(ini, "QForm", -1);
    if (form > 3) {
        // a shape this program does not know: the appliance keeps its own
    } else if (form > 1) {
        w.m_L1.SetValue(IniNumber(ini, "LW1", 0.0));
        w.m_L2.SetValue(IniNumber(ini, "LW2", 0.0));
        w.m_QForm.SetValue(static_cast<short>(form));
    } else if (form >= 0) {
        const double d = IniNumber(ini, "LW1", 0.0);
        w.m_Dhw.SetValue(d);
        w.m_L1.SetValue(d);
        w.m_QForm.SetValue(static_cast<short>(form));
    } else {
        w.m_QForm.SetValue(0);
    }
    w.m_Teillast.SetValue(0);
    w.m_Art.SetValue(0);
    w.m_KennlinienModus.SetValue(0);
    w.SetOwnerStatus(VRQ_FEHLER);
    return true;
}

bool CDlgMirel::ExchangeAppliance(CWaerme &w, QWidget *parent) {
    CDlgMirel mirel(parent);
    mirel.m_nPos1 = w.GetId1();
    mirel.m_nPos2 = w.GetId2();
    mirel.m_strKey = w.m_ZusatzText;
    mirel.m_strExchange = w.m_ZusatzText2;
    mirel.m_nAction = w.m_ZusatzNr;
    theApp.QueryDocInfo(DI_WRITE_ALLGEMEIN_INI);
    mirel.RunWithExchangeFile();
    if (mirel.m_nResult != 1)
        return false;
    w.m_ZusatzText = mirel.m_strKey;
    w.m_ZusatzNr = mirel.m_nAction;
    w.m_ZusatzText2 = mirel.m_strExchange;
    return TakeTransfer(w, InFolder(ExchangeFolder(), kTransferFile), mirel.m_strKey);
}
