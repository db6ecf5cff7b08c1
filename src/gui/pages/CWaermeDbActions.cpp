#include "pages/CWaermeDbActions.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProgressDialog>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "appliances/CWaerme.h"
#include "appliances/WaermePages.h"
#include "dbdialogs/CDlgHrstInfo.h"
#include "dbdialogs/CdlgWrzSuche.h"
#include "model/CAufBauE.h"
#include "pages/CDlgWrzDbInfo.h"
#include "platform/ini/CIniFile.h"
#include "platform/mfc/CFile.h"
#include "platform/mfc/CodePage.h"
#include "platform/qt/CDC.h"
#include "platform/qt/QtUiHooks.h"
#include "platform/ui/UiHooks.h"
#include "resources/StringTable.h"
#include "settings/AppGlobals.h"
#include "settings/COrvalinApp.h"
#include "settings/DocQuery.h"
#include "settings/ProgramFolders.h"
#include "settings/ProgramVersion.h"
#include "values/BrstTabelle.h"
#include "values/CDatenbank.h"
#include "values/CHerstellTable.h"
#include "values/CMEinheitListe.h"
#include "values/CWaermeDBTable.h"
#include "values/DbColumns.h"
#include "values/NumericFunctions.h"

namespace {

constexpr unsigned IDS_UNVOLLSTAENDIG = 32773;
constexpr unsigned IDS_SPEICHERN = 10009;
constexpr unsigned IDS_DUPLIKAT = 217;
constexpr unsigned IDS_NICHT_AKTUALISIERT = 218;
constexpr unsigned IDS_SCHREIBFEHLER = 219;
constexpr unsigned IDS_MAIL_FEHLT = 61840;
constexpr unsigned IDS_MAIL_FEHLER = 61842;
constexpr unsigned IDS_KEIN_DATENBLATT = 29170;
constexpr unsigned IDS_ZUSAMMENFASSUNG = 29171;
constexpr unsigned IDS_BLATT_ABGEWIESEN = 29172;
constexpr unsigned IDS_NICHT_LESBAR = 29173;
constexpr unsigned IDS_WEITERE = 29174;
constexpr unsigned IDS_NICHT_LESBAR_VIEWER = 29175;
constexpr unsigned IDS_DATEI_ZU_GROSS = 29176;
constexpr unsigned IDS_KEINE_DATEI = 29177;
constexpr unsigned IDS_NICHT_GELESEN = 29178;
constexpr unsigned IDS_ABGEBROCHEN = 29179;
constexpr unsigned IDS_DB_ABGELEHNT = 29180;
constexpr unsigned IDS_DB_FEHLT = 29181;
constexpr unsigned IDS_KOPFZEILE = 29182;
constexpr unsigned IDS_EINLESEN = 29183;
constexpr unsigned IDS_OHNE_TEILLAST = 29210;
constexpr unsigned IDS_WEITERE_OHNE_TEILLAST = 29211;
constexpr const char *kFeuerstaette = "Feuerstätte";
// The summary of a file import names at most this many refused sheets.
constexpr size_t kMaxListedSheets = 20;
// Larger text files are no data sheets.
constexpr uint64_t kMaxSheetFile = 16u << 20;

bool StartsWith(const std::string &s, const char *prefix) {
    return s.rfind(prefix, 0) == 0;
}

// The first line of a sheet: the word, and at most blanks and tabs after it.
bool IsSheetStart(std::string_view line) {
    const std::string_view word = kFeuerstaette;
    return line.substr(0, word.size()) == word &&
           line.find_first_not_of(" \t", word.size()) == std::string_view::npos;
}

// Tabs, line ends, NUL and the other control characters have no place in a name.
bool HasControlCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// The text after the line's first tab; the whole line when it has none.
std::string TextAfterTab(const std::string &line) {
    const size_t tab = line.find('\t');
    return tab == std::string::npos ? line : line.substr(tab + 1);
}

std::string Trim(const std::string &s) {
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return std::string();
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// A number of a data sheet: point or comma as decimal separator; false for anything that
// is not wholly a finite number ("130mm", "1.234,5", "nan").
bool ParseNumber(const std::string &text, double &x) {
    std::string s = Trim(text);
    for (char &ch : s)
        if (ch == ',')
            ch = '.';
    x = 0.0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), x);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(x);
}

// The shown unit a data sheet's unit text names (0: none of those listed).
unsigned short UnitOfText(const std::string &unit) {
    static const struct {
        const char *text;
        unsigned short unit;
    } units[] = {
        {"kW", EH_KW},     {"kcal/h", EH_KCALH}, {"Mcal/h", EH_KCALH}, {"kg/s", EH_KG_S}, {"kg/h", EH_KG_H},
        {"g/s", EH_G_S},   {"°C", EH_GRAD_C},    {"K", EH_KELVIN},     {"Pa", EH_PA},     {"mbar", EH_MBAR},
        {"mmWS", EH_MMWS}, {"mm", EH_MM},        {"cm", EH_CM},        {"m", EH_M},
    };
    for (const auto &u : units)
        if (unit == u.text)
            return u.unit;
    return 0;
}

// "number unit": the shown unit set to the unit named, the number read in it and converted
// to the stored unit; state entered. Without a unit the number is read in the shown unit.
// False, and the value left as it was, when the text is no value of this kind: no number, a
// negative one, a unit the value cannot be given in, or a temperature in K that lies below
// 0 °C (the sheet means a temperature difference).
bool ReadValueWithUnit(const std::string &text, CWDouble &v) {
    const size_t blank = text.find(' ');
    const std::string number = blank == std::string::npos ? text : text.substr(0, blank);
    const std::string unitText = blank == std::string::npos ? std::string() : Trim(text.substr(blank + 1));
    double x = 0.0;
    if (!ParseNumber(number, x) || x < 0.0)
        return false;
    unsigned short unit = v.GetShownUnit();
    if (!unitText.empty()) {
        const unsigned short named = UnitOfText(unitText);
        if (named && g_EinheitListe.IsConvertible(named, v.GetStoredUnit()))
            unit = named;
        else if (unitText != v.GetUnitText().str())
            return false;
    }
    if (unit == EH_KELVIN && x < 273.15)
        return false;
    if (unit != v.GetStoredUnit()) {
        if (!g_EinheitListe.IsConvertible(unit, v.GetStoredUnit()))
            return false;
        x = g_EinheitListe.ConvertUnit(x, unit, v.GetStoredUnit());
    }
    if (unitText == "Mcal/h")
        x *= 1000.0;
    if (!std::isfinite(x) || x < 0.0)
        return false;
    v.SetShownUnit(unit);
    v.SetValue(x);
    v.SetState(WS_EINGABE);
    return true;
}

// Full load, and after a tab part load; false, and both left as they were, when either
// cannot be read. *partRead is set when a part-load value was read.
bool ReadValuePair(const std::string &text, CWDouble &first, CWDouble &second, bool *partRead) {
    const size_t tab = text.find('\t');
    CWDouble full = first, part = second;
    if (!ReadValueWithUnit(tab == std::string::npos ? text : text.substr(0, tab), full))
        return false;
    const bool hasPart = tab != std::string::npos && tab + 1 < text.size();
    if (hasPart && !ReadValueWithUnit(text.substr(tab + 1), part))
        return false;
    first = full;
    second = part;
    if (hasPart)
        *partRead = true;
    return true;
}

// The efficiency of output and input, to a tenth; left as it is without an input or when the
// numbers give none.
void SetEfficiency(const CWDouble &qn, const CWDouble &qf, CWDouble &eta) {
    if (qf.GetValue() == 0.0)
        return;
    const double e = RoundTo(qn.GetValue() / qf.GetValue() * 100.0, 10.0);
    if (std::isfinite(e))
        eta.SetValue(e);
}

void CopyNumberAndUnit(const CWDouble &from, CWDouble &to) {
    to.SetValue(from.GetValue());
    to.SetShownUnit(from.GetShownUnit());
    to.SetState(WS_EINGABE);
}

// The fuel position of a "Brennstoff" value; -1 for a fuel the list does not know.
int FuelPosition(const std::string &value, bool atmospheric) {
    if (value == "Flüssiggas")
        return atmospheric ? 3 : 2;
    if (value.find("gas") != std::string::npos)
        return atmospheric ? 1 : 0;
    static const struct {
        const char *text;
        int position;
    } fuels[] = {
        {"Heizöl EL", 4},      {"Rapsöl", 4},      {"Schweröl 4 % S", 6}, {"Schweröl 2 % S", 7},
        {"Schweröl 1 % S", 8}, {"Holz", 9},        {"Pellets", 11},       {"Koks", 12},
        {"Steinkohle", 13},    {"Braunkohle", 14},
    };
    for (const auto &f : fuels)
        if (value == f.text)
            return f.position;
    return -1;
}

// The outlet line; false, and the outlet left as it was, when a dimension cannot be read.
bool ReadOutlet(const std::string &value, CWaerme &w) {
    const size_t blank = value.find(' ');
    const std::string word = blank == std::string::npos ? std::string() : value.substr(0, blank);
    const std::string dims = blank == std::string::npos ? value : value.substr(blank + 1);
    const int shape = word == "Rund" ? 0 : word == "Quadratisch" ? 1 : word == "Rechteckig" ? 2 : 3;
    CWDouble d = w.m_Dhw, l1 = w.m_L1, l2 = w.m_L2;
    bool ok = true;
    if (shape <= 1) {
        ok = ReadValueWithUnit(dims, d);
    } else {
        const size_t x = dims.find('x');
        if (x == std::string::npos) {
            ok = ReadValueWithUnit(dims, l1);
        } else {
            // "200 x 100 mm" and "200x100 mm" alike: the first width takes the unit after
            // the second
            const std::string rest = Trim(dims.substr(x + 1));
            const size_t restBlank = rest.find(' ');
            const std::string unit =
                restBlank == std::string::npos ? std::string() : " " + rest.substr(restBlank + 1);
            ok = ReadValueWithUnit(rest, l2) && ReadValueWithUnit(Trim(dims.substr(0, x)) + unit, l1);
        }
    }
    if (!ok)
        return false;
    w.m_Dhw = d;
    w.m_L1 = l1;
    w.m_L2 = l2;
    w.m_QForm.SetValue(static_cast<short>(shape));
    return true;
}

// A sheet's line as the import's messages name it: tabs as blanks, long lines cut.
CString LineForMessage(const std::string &line) {
    std::string s = line.substr(0, 80);
    for (char &ch : s)
        if (ch == '\t')
            ch = ' ';
    return CString(s);
}

double Num(const CNumericCol &c) {
    return c.isValid() ? c.getDouble() : 0.0;
}

void AssignNumber(CNumericCol &c, double v) {
    if (c.isValid())
        c.assignDouble(v);
}

CAufBauE *MakeUp(const CWaerme &w) {
    if (CAufBauE *a = w.GetAufBauE())
        return a;
    return theApp.QueryDocInfo(DI_AUFBAU).As<CAufBauE>();
}

} // namespace

// ------------------------------------------------------------------ life

CWaermeDbActions::CWaermeDbActions(::CDlgWaerme &page, QWidget *parent)
    : QObject(parent), m_page(page), m_pParent(parent) {}

CWaermeDbActions::~CWaermeDbActions() {
    if (m_bViewerActive)
        QObject::disconnect(m_clipboardConnection);
    if (m_PackOnClose) {
        if (CWaermeDBTable *t = theDatenbank.WAERMEDB.get(); t && t->IsOpen()) {
            t->Data().pack();
            t->Data().reindex();
        }
    }
}

CWaerme &CWaermeDbActions::Waerme() const {
    return m_page.GetWaerme();
}

// ------------------------------------------------------------------ liability

int CWaermeDbActions::AskLiability(QWidget *parent) {
    int haftung = theApp.GetProfileInt("WRZ", "Haftung", 0);
    if (haftung != 1 && haftung != 2) {
        CDlgWrzDbInfo dlg(parent);
        haftung = dlg.DoModal() == 1 ? 1 : 2;
        theApp.WriteProfileInt("WRZ", "Haftung", haftung);
    }
    if (haftung == 2)
        theDatenbank.WAERMEDB.reset();
    return haftung;
}

// ------------------------------------------------------------------ saving

void CWaermeDbActions::Tell(unsigned id, unsigned type) {
    if (m_pGathered)
        *m_pGathered += (m_pGathered->IsEmpty() ? "" : " ") + LoadStringId(id);
    else
        AfxMessageBox(id, type);
}

CWaermeDbActions::SaveResult CWaermeDbActions::OnSaveToDatabase(int pageStatus) {
    CWaerme &w = Waerme();
    int status = pageStatus != 0 ? pageStatus : (w.CheckLimits(nullptr, nullptr) ? VRQ_FEHLER : VRQ_OK);
    if (w.m_Zeta.GetOwnerStatus() == VRQ_FEHLER || w.m_Hersteller.GetValue().IsEmpty() ||
        w.m_Typ.GetValue().IsEmpty() || w.m_Baujahr.GetValue().IsEmpty())
        status = VRQ_FEHLER;
    if (status != VRQ_OK) {
        Tell(IDS_UNVOLLSTAENDIG, MB_OK | MB_ICONSTOP);
        return SaveResult::Incomplete;
    }
    CWaermeDBTable *t = theDatenbank.WAERMEDB.get();
    if (!t || !t->IsOpen())
        return SaveResult::NoTable;
    if (m_InteractiveSave && AfxMessageBox(IDS_SPEICHERN, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return SaveResult::Declined;
    const int fuel = w.Brennstoff().nBrstNr;
    Data4 &d = t->Data();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct CursorEnd {
        ~CursorEnd() { QApplication::restoreOverrideCursor(); }
    } cursorEnd;
    long replaced = 0;
    if (m_InteractiveSave) {
        // the same manufacturer, type and fuel: other outputs or years of the type are no duplicate
        // of this one in the user's eyes only when he says so; the first match alone is replaced
        const Cond4 same = Cond4::text("HERSTELLER", Cond4::Eq, DbText(w.m_Hersteller.GetValue())) &&
                           Cond4::text("TYP", Cond4::Eq, DbText(w.m_Typ.GetValue())) &&
                           Cond4::number("BRST", Cond4::Eq, fuel);
        t->SetQuery(same);
        long match = 0;
        for (int rc = t->Relation().top(); rc == r4success; rc = t->Relation().skip(1))
            if (!d.deleted()) {
                match = d.recNo();
                break;
            }
        if (match > 0) {
            const CString text = LoadStringId(IDS_DUPLIKAT);
            CString question = text;
            question.Replace("%s", ReadFieldTrimmed(t->TYP).c_str());
            if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
                return SaveResult::Declined;
            m_LastRecordNo = replaced = match;
        }
    }
    // The maker first: an appliance is kept only with its maker, so one whose maker cannot be
    // written is not written either (a maker without a new appliance harms no one).
    if (!RegisterManufacturer(w.m_Hersteller.GetValue(), fuel)) {
        Tell(IDS_NICHT_AKTUALISIERT, MB_OK | MB_ICONINFORMATION);
        return SaveResult::Failed;
    }
    // The record is built in memory and appended in one write: an append that fails leaves
    // the table as it was, never a blank or half-written record. Nothing may move the table
    // in between (the next appliance number walks it, so it is taken before).
    const int wrzNr = t->HasBETA() ? t->GetNextWrzNr() : 0;
    if (d.appendStart() != r4success) {
        Tell(IDS_NICHT_AKTUALISIERT, MB_OK | MB_ICONINFORMATION);
        return SaveResult::Failed;
    }
    AssignNumber(t->BRST, fuel);
    AssignNumber(t->BRENNSTOFF, -1);
    AssignNumber(t->QN, w.m_Qn.GetValue());
    AssignNumber(t->QF, w.m_Qf.GetValue());
    AssignNumber(t->QF_F, w.m_Qf.GetState());
    AssignNumber(t->ETA, w.m_Eta.GetValue());
    AssignNumber(t->ETA_F, w.m_Eta.GetState());
    AssignNumber(t->CO2, w.m_CO2.GetValue());
    AssignNumber(t->CO2_F, w.m_CO2.GetState());
    AssignNumber(t->M, w.m_M.GetValue());
    AssignNumber(t->M_F, w.m_M.GetState());
    AssignNumber(t->TW, w.m_Tw.GetValue());
    AssignNumber(t->PW, w.m_Pw.GetValue());
    AssignNumber(t->PW_F, w.m_Pw.GetState());
    AssignNumber(t->PWU, w.m_Pwo.GetValue());
    AssignNumber(t->TLFLAG, w.m_Teillast.GetValue());
    if (w.m_Teillast.GetValue() != 0) {
        AssignNumber(t->QN_TL, w.m_Qn_TL.GetValue());
        AssignNumber(t->QF_TL, w.m_Qf_TL.GetValue());
        AssignNumber(t->QF_F_TL, w.m_Qf_TL.GetState());
        AssignNumber(t->ETA_TL, w.m_Eta_TL.GetValue());
        AssignNumber(t->ETA_F_TL, w.m_Eta_TL.GetState());
        AssignNumber(t->CO2_TL, w.m_CO2_TL.GetValue());
        AssignNumber(t->CO2_F_TL, w.m_CO2_TL.GetState());
        AssignNumber(t->M_TL, w.m_M_TL.GetValue());
        AssignNumber(t->M_F_TL, w.m_M_TL.GetState());
        AssignNumber(t->TW_TL, w.m_Tw_TL.GetValue());
        AssignNumber(t->PW_TL, w.m_Pw_TL.GetValue());
        AssignNumber(t->PW_F_TL, w.m_Pw_TL.GetState());
        AssignNumber(t->PWU_TL, w.m_Pwo_TL.GetValue());
    }
    AssignNumber(t->QFORM, w.m_QForm.GetValue());
    AssignNumber(t->DHW, w.m_Dhw.GetValue());
    AssignNumber(t->L1, w.m_L1.GetValue());
    AssignNumber(t->L2, w.m_L2.GetValue());
    if (t->HasDHA())
        AssignNumber(t->DHA, w.m_Dha.GetValue());
    AssignNumber(t->FEU_BR, w.m_FeuBr.GetValue());
    AssignNumber(t->FEU_H, w.m_FeuH.GetValue());
    AssignFieldString(t->HERSTELLER, w.m_Hersteller.GetValue());
    AssignFieldString(t->TYPSOUND, MakeSoundKey(w.m_Typ.GetValue()));
    AssignFieldString(t->TYP, w.m_Typ.GetValue());
    AssignFieldString(t->BAUJAHR, w.m_Baujahr.GetValue());
    AssignNumber(t->VOLFLAG, w.m_VolFlag);
    AssignNumber(t->VOLO2, w.m_VolO2);
    AssignNumber(t->PWUFLAG, w.m_PwuFlag);
    AssignFieldString(t->HAND, "T");
    if (t->HasBETA()) {
        AssignNumber(t->BETA, w.m_LuftAbgas.GetValue());
        AssignNumber(t->KONZ, w.m_LuftAnschluss.GetValue());
        AssignFieldString(t->CENR, w.m_CENR.GetValue());
        AssignNumber(t->WRZNR, wrzNr);
    }
    if (t->HasPFMAX())
        AssignNumber(t->PFMAX, w.m_PuMax.GetValue());
    if (d.append() != r4success) {
        Tell(IDS_SCHREIBFEHLER, MB_OK);
        return SaveResult::Failed;
    }
    const long added = d.recNo();
    // the duplicate the user chose to replace goes only once its replacement is written
    if (replaced > 0 && d.go(replaced) == r4success) {
        d.deleteRec();
        d.flush();
        m_PackOnClose = 1;
        d.go(added);
    }
    m_LastRecordNo = added;
    return SaveResult::Saved;
}

bool CWaermeDbActions::RegisterManufacturer(const CString &manufacturer, int fuel) {
    CHerstellTable *h = theDatenbank.HERSTELL.get();
    if (!h || !h->IsOpen())
        return true; // no maker table: the appliance stands on its own, as before
    // a file import knows the table's names already; a single save reads them once
    MakerNames own;
    MakerNames *names = m_pImportNames;
    if (!names) {
        own.Load();
        names = &own;
    }
    Data4 &d = h->Data();
    const CString item = CString::Formatted("%02d;", fuel);
    if (const long match = names->OwnRecord(manufacturer); match > 0) {
        if (d.go(match) != r4success)
            return false;
        const CString list = ReadFieldTrimmed(h->BRST);
        if (list.Find(item) < 0) {
            AssignFieldString(h->BRST, list + item);
            return d.flush() == r4success;
        }
        return true;
    }
    const double hnr = names->NextNumber();
    if (d.appendStart() != r4success)
        return false;
    AssignNumber(h->VONWAS, 1);
    AssignNumber(h->HNR, hnr);
    AssignFieldString(h->HERSTELLER, manufacturer);
    AssignFieldString(h->BRST, item);
    if (d.append() != r4success)
        return false;
    names->Registered(manufacturer, d.recNo(), hnr);
    return true;
}

// ------------------------------------------------------------------ search and information

bool CWaermeDbActions::OnSearch() {
    CWaermeDBTable *t = theDatenbank.WAERMEDB.get();
    if (!t || !t->IsOpen())
        return false;
    CWaerme &w = Waerme();
    CdlgWrzSuche dlg(m_pParent);
    dlg.m_nPresetFuel = w.Brennstoff().nBrstNr;
    dlg.m_strPresetHersteller = w.m_Hersteller.GetValue();
    if (dlg.DoModal() != 1 || dlg.m_lChosenRecord <= 0 || !t || t != theDatenbank.WAERMEDB.get() ||
        t->Data().go(dlg.m_lChosenRecord) != r4success)
        return false;
    w.ReadFromWaermeDB(*t);
    m_SelectedTypeRecord = dlg.m_lChosenRecord;
    if (OnRecordTaken)
        OnRecordTaken();
    return true;
}

void CWaermeDbActions::OnManufacturerInfo(long herstellRecord) {
    if (herstellRecord <= 0)
        return;
    CDlgHrstInfo dlg(m_pParent);
    dlg.m_nRecord = herstellRecord;
    dlg.DoModal();
}

// ------------------------------------------------------------------ the request by e-mail

CString CWaermeDbActions::RequestBody() const {
    const CWaerme &w = Waerme();
    const bool partLoad = w.m_Teillast.GetValue() != 0;
    CString listing;
    auto line = [&listing](unsigned label, const CString &value) {
        listing += LoadStringId(label) + " : " + value + "\n";
    };
    auto text = [](const CWDouble &v) { return v.GetTrimmedText(false); };
    auto twin = [&](const CWDouble &v, const CWDouble &tl) {
        return partLoad ? text(v) + " / " + text(tl) : text(v);
    };
    line(10334, w.m_Hersteller.GetValue());
    line(10335, w.m_Typ.GetValue());
    line(10336, w.m_Baujahr.GetValue());
    line(10622, w.m_Beschreibung.GetValue());
    line(10337, w.GetBrennstoffText());
    if (DocQuery::IsMultiOccupancy())
        line(10222, w.GetFeuerstaettenArtText());
    const CAufBauE *aufbau = MakeUp(w);
    if (aufbau && aufbau->m_ArtFeuerstaette.GetValue() == 1) {
        line(10340, text(w.m_FeuBr) + w.m_FeuBr.GetUnitText());
        line(10341, text(w.m_FeuH) + w.m_FeuH.GetUnitText());
        line(10224, text(w.m_FeuA) + w.m_FeuA.GetUnitText());
    } else if (w.m_VolFlag == 1 || w.m_VolFlag == 2) {
        line(w.m_VolFlag == 1 ? 10345 : 10585, twin(w.m_Vol, w.m_Vol_TL) + w.m_Vol.GetUnitText());
    } else {
        line(10342, twin(w.m_Qn, w.m_Qn_TL) + w.m_Qn.GetUnitText());
        line(10343, twin(w.m_Eta, w.m_Eta_TL) + w.m_Eta.GetUnitText());
        line(10344, twin(w.m_Qf, w.m_Qf_TL) + w.m_Qf.GetUnitText());
    }
    line(10346, twin(w.m_CO2, w.m_CO2_TL) + w.m_CO2.GetUnitText());
    line(10347, twin(w.m_M, w.m_M_TL) + w.m_M.GetUnitText());
    line(10348, twin(w.m_Tw, w.m_Tw_TL) + w.m_Tw.GetUnitText());
    if (w.m_PwuFlag)
        line(10349, twin(w.m_Pwo, w.m_Pwo_TL) + w.m_Pwo.GetUnitText());
    else
        line(10225, twin(w.m_Pw, w.m_Pw_TL) + " " + w.m_Pw.GetUnitText());
    line(10099, text(w.m_LuftAbgas));
    const int shape = w.m_QForm.GetValue();
    line(10226, LoadStringId(static_cast<unsigned>(196 + std::clamp(shape, 0, 3))));
    if (shape == 0) {
        line(10158, text(w.m_Dhw) + w.m_Dhw.GetUnitText());
    } else if (shape == 1) {
        line(10159, text(w.m_Dhw) + w.m_Dhw.GetUnitText());
    } else {
        line(10160, text(w.m_L1) + w.m_L1.GetUnitText());
        line(10161, text(w.m_L2) + w.m_L2.GetUnitText());
    }
    const int connection = w.m_LuftAnschluss.GetValue();
    line(10904, LoadStringId(static_cast<unsigned>(10905 + std::clamp(connection, 0, 2))));
    if (connection != 0)
        line(10134, text(w.m_Dha) + w.m_Dha.GetUnitText());

    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    const CString version = CString::Formatted("%s (%s/%d)\n", program.toUtf8().constData(), kProgramVersion,
                                               theDatenbank.GetWaermeDBVersion());
    // the three texts go in literally: a "%" in the user's data is no placeholder
    CString body;
    const std::string format = LoadStringId(10903).str();
    const std::string values[] = {listing.str(), theAnwender[ANW_NAME1].str(), version.str()};
    size_t next = 0;
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's' && next < std::size(values)) {
            out += values[next++];
            ++i;
        } else {
            out += format[i];
        }
    }
    body = CString(out);
    body += CString(std::string(80, '-')) + "\n" + theAnwender[ANW_NAME1] + "\n" + theAnwender[ANW_NAME2] +
            "\n" + theAnwender[ANW_STRASSE] + "\n" + theAnwender[ANW_PLZORT] +
            "\nTel.: " + theAnwender[ANW_TEL];
    return body;
}

orvmail::CMailMessage CWaermeDbActions::RequestMail() const {
    orvmail::CMailMessage mail;
    // no address is built in: the user names the supplier's address in WRZ/Email
    mail.recipientAddress = theApp.GetProfileString("WRZ", "Email", "");
    mail.subject = LoadStringId(10908);
    mail.body = RequestBody();
    return mail;
}

void CWaermeDbActions::OnRequestData() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const orvmail::MailResult r = orvmail::SendMail(RequestMail());
    QApplication::restoreOverrideCursor();
    if (r == orvmail::MailResult::NoMailProgram)
        AfxMessageBox(IDS_MAIL_FEHLT, MB_OK);
    else if (r != orvmail::MailResult::Handed)
        AfxMessageBox(IDS_MAIL_FEHLER, MB_OK);
}

// ------------------------------------------------------------------ data sheets

namespace {

std::string_view TrimBlanksRight(std::string_view s) {
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

} // namespace

std::string CWaermeDbActions::MakerNames::Key(const CString &name) const {
    // what the name field holds: the disk text, cut at the field's width, without trailing blanks
    std::string key = DbText(name);
    if (key.size() > m_width)
        key.resize(m_width);
    key.resize(TrimBlanksRight(key).size());
    return key;
}

void CWaermeDbActions::MakerNames::Load() {
    *this = MakerNames();
    if (CHerstellTable *h = theDatenbank.HERSTELL.get(); h && h->IsOpen()) {
        if (h->HERSTELLER.isValid())
            m_width = static_cast<size_t>(h->HERSTELLER.len());
        Data4 &d = h->Data();
        const long current = d.eof() ? 0 : d.recNo();
        for (int rc = d.top(); rc == r4success && !d.eof(); rc = d.skip(1)) {
            m_largest = std::max(m_largest, Num(h->HNR));
            if (!h->HERSTELLER.isValid())
                continue;
            const std::string name(TrimBlanksRight(h->HERSTELLER.str()));
            m_table.insert(name);
            if (!d.deleted() && Num(h->VONWAS) == 1)
                m_own.emplace(name, d.recNo());
        }
        if (current > 0)
            d.go(current);
    }
    const CString map = GetProgramFolder() + BackslashIfMissing(GetProgramFolder()) + "Zuordnung.dat";
    // the first entry of a key counts, and keys compare without regard to case, as the
    // profile functions read them
    for (auto &[key, value] : CIniFile(map).GetSectionEntries("Hersteller"))
        m_map.emplace(orv::Utf8ToLower(key.view()), value);
}

CString CWaermeDbActions::MakerNames::Find(std::string_view candidate) const {
    const CString name{std::string(candidate)};
    if (m_table.count(DbText(name)))
        return name;
    const auto it = m_map.find(orv::Utf8ToLower(candidate));
    return it == m_map.end() ? CString() : it->second;
}

long CWaermeDbActions::MakerNames::OwnRecord(const CString &name) const {
    const auto it = m_own.find(Key(name));
    return it == m_own.end() ? 0 : it->second;
}

double CWaermeDbActions::MakerNames::NextNumber() const {
    return m_largest + 1 < 2000 ? 2000 : m_largest + 1;
}

void CWaermeDbActions::MakerNames::Registered(const CString &name, long record, double number) {
    const std::string key = Key(name);
    m_table.insert(key);
    m_own.emplace(key, record);
    m_largest = std::max(m_largest, number);
}

void CWaermeDbActions::SplitManufacturerType(const CString &text, CString &manufacturer, CString &type,
                                             const MakerNames *names) {
    MakerNames own;
    if (!names) {
        own.Load();
        names = &own;
    }
    const std::string_view s = text.view();
    // The candidates are the leading words up to a blank, trailing blanks removed. A
    // manufacturer's name is no longer than the manufacturer table's field, so only those
    // within that width are looked at, however long the line; of candidates that are the same
    // text the one reaching furthest counts (the type is the text after it and one more
    // character). Each candidate is one view of the line: nothing is copied per word.
    struct Candidate {
        size_t length, end;
    };
    std::vector<Candidate> candidates;
    const size_t width = names->Width();
    size_t length = 0;
    for (size_t begin = 0;;) {
        const size_t end = std::min(s.find(' ', begin), s.size());
        // a word that is not empty moves the candidate's end to its own
        if (end > begin)
            length = end;
        if (length > width)
            break;
        if (length > 0) {
            if (!candidates.empty() && candidates.back().length == length)
                candidates.back().end = end;
            else
                candidates.push_back({length, end});
        }
        if (end == s.size())
            break;
        begin = end + 1;
    }
    for (auto c = candidates.rbegin(); c != candidates.rend(); ++c) {
        const CString found = names->Find(s.substr(0, c->length));
        if (found.IsEmpty())
            continue;
        manufacturer = found;
        type = CString(std::string(c->end + 1 <= s.size() ? s.substr(c->end + 1) : std::string_view()));
        return;
    }
    // the first word, and the other words joined by single blanks: the text after the first
    // blank, without trailing blanks
    const size_t first = std::min(s.find(' '), s.size());
    manufacturer = CString(std::string(s.substr(0, first)));
    const std::string rest(TrimBlanksRight(first < s.size() ? s.substr(first + 1) : std::string_view()));
    type = CString(rest);
}

bool CWaermeDbActions::ReadDataSheet(const CString &text, CWaerme &w, std::vector<CString> *notTaken,
                                     const MakerNames *names, bool *partLoadValues) {
    MakerNames own;
    bool partRead = false;
    std::vector<std::string> lines;
    {
        const std::string &s = text.str();
        size_t i = 0;
        while (i < s.size()) {
            size_t j = s.find('\n', i);
            if (j == std::string::npos)
                j = s.size();
            std::string line = s.substr(i, j - i);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            // an empty line ends the sheet: what follows is not read at all
            if (line.empty() && !lines.empty())
                break;
            lines.push_back(line);
            i = j + 1;
        }
    }
    if (lines.empty() || !IsSheetStart(lines[0]))
        return false;
    bool atmospheric = false;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string &original = lines[i];
        std::string line = original;
        bool taken = true;
        if (StartsWith(line, "Kategorie")) {
            line = TextAfterTab(line);
            if (line.find("Atmosphärisch") != std::string::npos)
                atmospheric = true;
        } else if (StartsWith(line, "Hersteller")) {
            const std::string value = TextAfterTab(line);
            // a name with control characters is refused as a typed one is
            if (HasControlCharacter(value)) {
                taken = false;
            } else {
                if (!names) {
                    own.Load();
                    names = &own;
                }
                CString manufacturer, type;
                SplitManufacturerType(CString(value), manufacturer, type, names);
                w.m_Hersteller.SetValue(manufacturer);
                w.m_Typ.SetValue(type);
            }
        } else if (StartsWith(line, "Brennstoff")) {
            line = TextAfterTab(line);
            const int position = FuelPosition(line, atmospheric);
            if (position >= 0)
                w.m_Brst.SetValue(static_cast<short>(position));
            else
                taken = false;
        }
        if (line.find("Teillast") != std::string::npos)
            w.m_Teillast.SetValue(1);
        const std::string value = TextAfterTab(line);
        // the value whose unit the row shows
        const CWDouble *shown = nullptr;
        if (StartsWith(line, "Nennwärmeleistung")) {
            taken = ReadValuePair(value, w.m_Qn, w.m_Qn_TL, &partRead);
            shown = &w.m_Qn;
        } else if (StartsWith(line, "Feuerungswärmeleistung")) {
            taken = ReadValuePair(value, w.m_Qf, w.m_Qf_TL, &partRead);
            shown = &w.m_Qf;
            SetEfficiency(w.m_Qn, w.m_Qf, w.m_Eta);
            SetEfficiency(w.m_Qn_TL, w.m_Qf_TL, w.m_Eta_TL);
            w.m_Eta.SetState(WS_EINGABE);
            w.m_Eta_TL.SetState(WS_EINGABE);
        } else if (StartsWith(line, "CO2-Gehalt")) {
            taken = ReadValuePair(value, w.m_CO2, w.m_CO2_TL, &partRead);
        } else if (StartsWith(line, "Abgasmassenstrom")) {
            taken = ReadValuePair(value, w.m_M, w.m_M_TL, &partRead);
            shown = &w.m_M;
        } else if (StartsWith(line, "Abgastemperatur")) {
            taken = ReadValuePair(value, w.m_Tw, w.m_Tw_TL, &partRead);
            shown = &w.m_Tw;
        } else if (StartsWith(line, "Notwendiger Förderdruck")) {
            taken = ReadValuePair(value, w.m_Pw, w.m_Pw_TL, &partRead);
            CopyNumberAndUnit(w.m_Pw, w.m_Pwo);
            CopyNumberAndUnit(w.m_Pw_TL, w.m_Pwo_TL);
            shown = &w.m_Pw;
        } else if (StartsWith(line, "Maximaler Förderdruck")) {
            taken = ReadValuePair(value, w.m_Pwo, w.m_Pwo_TL, &partRead);
            CopyNumberAndUnit(w.m_Pwo, w.m_Pw);
            CopyNumberAndUnit(w.m_Pwo_TL, w.m_Pw_TL);
            shown = &w.m_Pwo;
        } else if (StartsWith(line, "Abgasstutzen")) {
            taken = ReadOutlet(value, w);
            shown = w.m_QForm.GetValue() <= 1 ? &w.m_Dhw : &w.m_L1;
        } else if (StartsWith(line, "Luftbedarf (Faktor Beta)")) {
            taken = ReadValueWithUnit(value, w.m_LuftAbgas);
        }
        // the fields of a row (full and part load) and its kin share one unit label: the unit
        // the sheet names becomes theirs
        if (taken && shown)
            w.ShowUnitInGroup(*shown);
        if (!taken && notTaken)
            notTaken->push_back(LineForMessage(original));
    }
    if (partLoadValues)
        *partLoadValues = partRead;
    return true;
}

CString CWaermeDbActions::SheetProblems(const CWaerme &appliance) {
    // the values the page derives when it takes the sheet over (its fuel reaction) count
    CWaerme sheet(appliance.GetAufBauE());
    sheet.CopyFrom(appliance);
    const CAufBauE *aufbau = MakeUp(sheet);
    if (!aufbau || aufbau->m_ArtFeuerstaette.GetValue() != 1)
        sheet.CalcDerivedValues();
    CString ranges;
    const bool outOfRange = sheet.CheckLimits(&ranges, nullptr) != 0;
    std::vector<std::string> names;
    if (sheet.m_Hersteller.GetValue().IsEmpty())
        names.push_back(LoadStringId(10334).str());
    if (sheet.m_Typ.GetValue().IsEmpty())
        names.push_back(LoadStringId(10335).str());
    if (outOfRange) {
        // each range message begins with the value's name
        const std::string &r = ranges.str();
        for (size_t i = 0; i < r.size();) {
            size_t j = r.find('\n', i);
            if (j == std::string::npos)
                j = r.size();
            std::string line = r.substr(i, j - i);
            line = Trim(line.substr(0, line.find(':')));
            while (!line.empty() && (line.back() == '\r' || line.back() == '\t'))
                line.pop_back();
            if (!line.empty())
                names.push_back(line);
            i = j + 1;
        }
        if (names.empty())
            names.push_back(std::string());
    }
    if (names.empty() && sheet.m_Zeta.GetOwnerStatus() != VRQ_FEHLER)
        return CString();
    std::string list;
    for (const std::string &n : names)
        if (!n.empty())
            list += (list.empty() ? "" : ", ") + n;
    CString problem = LoadStringId(IDS_UNVOLLSTAENDIG);
    if (!list.empty())
        problem += " (" + CString(list) + ")";
    return problem;
}

void CWaermeDbActions::FinishSheet(CWaerme &sheet, bool askConnection) {
    if (askConnection && m_bViewerActive && AskConnection) {
        int connection = 0;
        CString diameter, dimension;
        if (AskConnection(connection, diameter, dimension)) {
            sheet.m_LuftAnschluss.SetValue(static_cast<short>(connection));
            double d = 0.0;
            if (connection != 0 && ParseNumber(diameter.str(), d))
                sheet.m_Dha.SetValue(d);
            sheet.m_Typ.SetValue(sheet.m_Typ.GetValue() + " " + dimension);
        }
    }
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    sheet.m_Baujahr.SetValue(localtime_r(&now, &tm) ? CString::Formatted("%d", tm.tm_year + 1900)
                                                    : CString("0"));
}

void CWaermeDbActions::TakeSheet(const CWaerme &sheet) {
    // the sheet's appliance was made apart from the installation: the page's appliance keeps its
    // place, or a shared chimney would no longer find it in its occupancy table
    Waerme().TakeDataOf(sheet);
    if (OnRecordTaken)
        OnRecordTaken();
    m_LastRecordNo = 0;
    m_SelectedTypeRecord = 0;
}

bool CWaermeDbActions::ImportDataSheet(const CString &text) {
    CWaerme sheet(Waerme().GetAufBauE());
    std::vector<CString> notTaken;
    bool partLoadValues = false;
    if (!ReadDataSheet(text, sheet, &notTaken, nullptr, &partLoadValues))
        return false;
    FinishSheet(sheet, true);
    // the page shows the sheet, so that the user sees what is missing and can complete it
    TakeSheet(sheet);
    // as the file import's summary does: part-load values without the line that switches part
    // load on are not proved, and the user is told so
    const bool partLoadOff = partLoadValues && sheet.m_Teillast.GetValue() == 0;
    const auto tellPartLoadOff = [partLoadOff] {
        if (partLoadOff)
            AfxMessageBox(IDS_OHNE_TEILLAST, MB_OK | MB_ICONINFORMATION);
    };
    if (!notTaken.empty()) {
        // a value the sheet gives but that cannot be read is not replaced by a guess: the
        // appliance is not saved until the user has entered it
        CString lines;
        for (const CString &l : notTaken)
            lines += "\n" + l;
        AfxMessageBox(CString::Formatted(LoadStringId(IDS_NICHT_LESBAR_VIEWER).c_str(), lines.c_str()),
                      MB_OK | MB_ICONSTOP);
        tellPartLoadOff();
        return true;
    }
    m_InteractiveSave = 0;
    // the same check as a typed appliance: the page's own when it has one
    if (SaveTakenSheet)
        SaveTakenSheet();
    else
        OnSaveToDatabase(0);
    m_InteractiveSave = 1;
    tellPartLoadOff();
    return true;
}

namespace {

// The text of a data-sheet file: UTF-8 when it starts with a byte-order mark or is valid
// UTF-8 holding a byte above 127, else the Windows code page of the tables.
bool IsValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t n = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            n = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + n >= s.size())
            return false;
        for (size_t k = 1; k <= n; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // overlong forms, surrogates and numbers beyond the last character
        if ((n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || (cp >= 0xD800 && cp <= 0xDFFF) ||
            cp > 0x10FFFF)
            return false;
        i += n + 1;
    }
    return true;
}

std::string SheetFileText(const std::string &bytes) {
    static const std::string bom = "\xEF\xBB\xBF";
    if (bytes.rfind(bom, 0) == 0)
        return CString(bytes.substr(bom.size())).str();
    const bool high = std::any_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; });
    if (high && IsValidUtf8(bytes))
        return bytes;
    return FromDbText(bytes).str();
}

} // namespace

CString CWaermeDbActions::NoTableReason() {
    return LoadStringId(theApp.GetProfileInt("WRZ", "Haftung", 0) == 2 ? IDS_DB_ABGELEHNT : IDS_DB_FEHLT);
}

namespace {

// The progress of a long file import: a window once the import has taken two seconds, with a
// button that stops it after the sheet being read.
class ImportProgressWindow {
public:
    explicit ImportProgressWindow(QWidget *parent) : m_parent(parent) { m_clock.start(); }
    bool Continue(size_t done, size_t total) {
        if (!m_window) {
            if (m_clock.elapsed() < 2000)
                return true;
            m_window = std::make_unique<QProgressDialog>(ToQString(LoadStringId(IDS_EINLESEN)),
                                                         QStringLiteral("Abbrechen"), 0, 1000, m_parent);
            m_window->setWindowModality(Qt::WindowModal);
            m_window->setMinimumDuration(0);
        }
        m_window->setValue(static_cast<int>(total ? done * 1000 / total : 0));
        QCoreApplication::processEvents();
        return !m_window->wasCanceled();
    }

private:
    QWidget *m_parent;
    QElapsedTimer m_clock;
    std::unique_ptr<QProgressDialog> m_window;
};

} // namespace

int CWaermeDbActions::ImportTextFile(const CString &path) {
    std::string bytes;
    switch (ReadRegularFile(path, kMaxSheetFile, bytes)) {
    case ReadFileResult::ok:
        break;
    case ReadFileResult::tooLarge:
        AfxMessageBox(CString::Formatted(LoadStringId(IDS_DATEI_ZU_GROSS).c_str(), path.c_str(),
                                         static_cast<unsigned>(kMaxSheetFile >> 20)),
                      MB_OK | MB_ICONEXCLAMATION);
        return -1;
    case ReadFileResult::notRegular:
        AfxMessageBox(CString::Formatted(LoadStringId(IDS_KEINE_DATEI).c_str(), path.c_str()),
                      MB_OK | MB_ICONEXCLAMATION);
        return -1;
    default:
        AfxMessageBox(CString::Formatted(LoadStringId(IDS_NICHT_GELESEN).c_str(), path.c_str()),
                      MB_OK | MB_ICONEXCLAMATION);
        return -1;
    }
    const std::string text = SheetFileText(bytes);
    // The whole file is cut into its sheets before any is taken over: a sheet begins at every
    // line that begins with the word, whatever follows it on the line, so that no sheet's values
    // run on into the one before.
    std::vector<std::string_view> sheets;
    {
        const std::string_view word = kFeuerstaette;
        size_t begin = std::string::npos;
        for (size_t i = 0; i < text.size();) {
            const size_t j = std::min(text.find('\n', i), text.size());
            if (std::string_view(text).substr(i, std::min(j - i, word.size())) == word) {
                // text before the first sheet belongs to none
                if (begin != std::string::npos)
                    sheets.emplace_back(text.data() + begin, i - begin);
                begin = i;
            }
            i = j + 1;
        }
        if (begin != std::string::npos)
            sheets.emplace_back(text.data() + begin, text.size() - begin);
    }
    if (sheets.empty()) {
        AfxMessageBox(CString::Formatted(LoadStringId(IDS_KEIN_DATENBLATT).c_str(), path.c_str()),
                      MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // the names are read once for the whole file; the page refills its lists once at the end
    MakerNames names;
    names.Load();
    struct ImportEnd {
        CWaermeDbActions &a;
        ~ImportEnd() {
            a.m_InteractiveSave = 1;
            a.m_pGathered = nullptr;
            a.m_pImportNames = nullptr;
            QApplication::restoreOverrideCursor();
            if (a.ImportEnded)
                a.ImportEnded();
        }
    } importEnd{*this};
    ImportProgressWindow window(m_pParent);
    auto progress = [&](size_t done) {
        return ImportProgress ? ImportProgress(done, sheets.size()) : window.Continue(done, sheets.size());
    };
    // the messages of all sheets go into one summary at the end
    int taken = 0;
    std::vector<CString> refused;
    size_t refusedCount = 0;
    // a sheet as the summary names it: its number, maker and type, and what is said of it
    auto sheetLine = [](size_t number, const CWaerme &sheet, const CString &why) {
        CString name = sheet.m_Hersteller.GetValue();
        if (!sheet.m_Typ.GetValue().IsEmpty())
            name += (name.IsEmpty() ? "" : " ") + sheet.m_Typ.GetValue();
        if (name.GetLength() > 60)
            name = name.Left(60) + "...";
        return CString::Formatted(LoadStringId(IDS_BLATT_ABGEWIESEN).c_str(), static_cast<int>(number),
                                  name.c_str(), why.c_str());
    };
    auto refuse = [&](size_t number, const CWaerme &sheet, const CString &why) {
        ++refusedCount;
        if (refused.size() >= kMaxListedSheets)
            return;
        refused.push_back(sheetLine(number, sheet, why));
    };
    // Sheets saved with part-load values but without the line that switches part load on: they
    // are taken as they stand, and the summary names them, since the calculation checks no
    // part load for them.
    std::vector<CString> withoutPartLoad;
    size_t withoutPartLoadCount = 0;
    CString saveMessages;
    m_pGathered = &saveMessages;
    m_pImportNames = &names;
    m_InteractiveSave = 0;
    size_t read = 0;
    for (size_t k = 0; k < sheets.size(); ++k) {
        if (k > 0 && !progress(k))
            break;
        read = k + 1;
        CWaerme sheet(Waerme().GetAufBauE());
        std::vector<CString> notTaken;
        bool partLoadValues = false;
        if (!ReadDataSheet(CString(std::string(sheets[k])), sheet, &notTaken, &names, &partLoadValues)) {
            // a line that begins with the word but says more: counted, never merged
            std::string_view first = sheets[k].substr(0, sheets[k].find('\n'));
            if (!first.empty() && first.back() == '\r')
                first.remove_suffix(1);
            refuse(k + 1, sheet,
                   CString::Formatted(LoadStringId(IDS_KOPFZEILE).c_str(),
                                      LineForMessage(std::string(first.substr(0, 80))).c_str()));
            continue;
        }
        // the connection question belongs to a sheet copied in clipboard mode: a file of many
        // sheets asks nothing per sheet
        FinishSheet(sheet, false);
        if (!notTaken.empty()) {
            CString lines;
            for (size_t n = 0; n < notTaken.size(); ++n)
                lines += (n ? "; " : "") + notTaken[n];
            refuse(k + 1, sheet, CString::Formatted(LoadStringId(IDS_NICHT_LESBAR).c_str(), lines.c_str()));
            continue;
        }
        // checked before it is taken over: an incomplete sheet never replaces the page's appliance.
        // Once the summary names no more sheets, a sheet without a name is refused unexamined.
        if (refused.size() >= kMaxListedSheets &&
            (sheet.m_Hersteller.GetValue().IsEmpty() || sheet.m_Typ.GetValue().IsEmpty())) {
            ++refusedCount;
            continue;
        }
        if (const CString problem = SheetProblems(sheet); !problem.IsEmpty()) {
            refuse(k + 1, sheet, problem);
            continue;
        }
        TakeSheet(sheet);
        saveMessages.Empty();
        const SaveResult r = OnSaveToDatabase(0);
        if (r == SaveResult::Saved) {
            ++taken;
            if (partLoadValues && sheet.m_Teillast.GetValue() == 0 &&
                withoutPartLoadCount++ < kMaxListedSheets)
                withoutPartLoad.push_back(sheetLine(k + 1, sheet, LoadStringId(IDS_OHNE_TEILLAST)));
        } else {
            CString why = saveMessages;
            if (why.IsEmpty())
                why = r == SaveResult::NoTable ? NoTableReason() : SheetProblems(Waerme());
            refuse(k + 1, sheet, why);
        }
    }
    const bool stopped = read < sheets.size();
    CString summary = CString::Formatted(LoadStringId(IDS_ZUSAMMENFASSUNG).c_str(), static_cast<int>(read),
                                         taken, static_cast<int>(refusedCount));
    if (stopped)
        summary += "\n\n" + CString::Formatted(LoadStringId(IDS_ABGEBROCHEN).c_str(), static_cast<int>(read),
                                               static_cast<int>(sheets.size()));
    if (!refused.empty())
        summary += "\n";
    for (const CString &r : refused)
        summary += "\n" + r;
    if (refusedCount > refused.size())
        summary += "\n" + CString::Formatted(LoadStringId(IDS_WEITERE).c_str(),
                                             static_cast<int>(refusedCount - refused.size()));
    if (!withoutPartLoad.empty())
        summary += "\n";
    for (const CString &w : withoutPartLoad)
        summary += "\n" + w;
    if (withoutPartLoadCount > withoutPartLoad.size())
        summary += "\n" + CString::Formatted(LoadStringId(IDS_WEITERE_OHNE_TEILLAST).c_str(),
                                             static_cast<int>(withoutPartLoadCount - withoutPartLoad.size()));
    AfxMessageBox(summary, MB_OK | (refusedCount || stopped || withoutPartLoadCount ? MB_ICONEXCLAMATION
                                                                                    : MB_ICONINFORMATION));
    return static_cast<int>(read);
}

void CWaermeDbActions::OnImportTextFile() {
    // the file dialog and the summary take the keys; afterwards the page has them again, so
    // that Escape is its "Abbruch" (the imported sheet stands in the page's copy)
    const CKeysBackToField keysBack;
    const QString file =
        QFileDialog::getOpenFileName(m_pParent, QString(), QString(), QStringLiteral("Text Dateien (*.txt)"),
                                     nullptr, QFileDialog::ReadOnly);
    if (file.isEmpty())
        return;
    ImportTextFile(CString(file.toUtf8().toStdString()));
}

void CWaermeDbActions::OnViewerClicked() {
    if (!m_bViewerActive) {
        m_bViewerActive = true;
        // what the user had copied before stays on the clipboard and is not read as a sheet
        CString current;
        Ui().GetClipboardText(current);
        m_strLastClipboard = current;
        if (QClipboard *clip = QGuiApplication::clipboard())
            m_clipboardConnection =
                QObject::connect(clip, &QClipboard::dataChanged, this, [this] { OnClipboardChanged(); });
    } else {
        QObject::disconnect(m_clipboardConnection);
        m_bViewerActive = false;
    }
}

void CWaermeDbActions::OnClipboardChanged() {
    if (!m_bViewerActive)
        return;
    CString text;
    // a text larger than any data-sheet file is no data sheet, and is not even compared
    if (!Ui().GetClipboardText(text) || text.IsEmpty() || text.str().size() > kMaxSheetFile ||
        text == m_strLastClipboard)
        return;
    m_strLastClipboard = text;
    ImportDataSheet(text);
}
