#include "pages/CWaermeDbActions.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <charconv>
#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include "appliances/CWaerme.h"
#include "appliances/WaermePages.h"
#include "dbdialogs/CDlgHrstInfo.h"
#include "dbdialogs/CdlgWrzSuche.h"
#include "model/CAufBauE.h"
#include "pages/CDlgWrzDbInfo.h"
#include "platform/mfc/CFile.h"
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
constexpr const char *kFeuerstaette = "Feuerstätte";
// Larger text files are no data sheets.
constexpr uint64_t kMaxSheetFile = 16u << 20;

bool StartsWith(const std::string &s, const char *prefix) {
    return s.rfind(prefix, 0) == 0;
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

// A number of a data sheet: point or comma as decimal separator, anything else 0.
double ParseNumber(const std::string &text) {
    std::string s = Trim(text);
    for (char &ch : s)
        if (ch == ',')
            ch = '.';
    double x = 0.0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), x);
    return r.ec == std::errc() && std::isfinite(x) ? x : 0.0;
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

// "number unit": the shown unit set to the unit named (when it fits the value), the number
// read in it and converted to the stored unit; state entered.
void ReadValueWithUnit(const std::string &text, CWDouble &v) {
    const size_t blank = text.find(' ');
    const std::string number = blank == std::string::npos ? text : text.substr(0, blank);
    const std::string unitText = blank == std::string::npos ? std::string() : Trim(text.substr(blank + 1));
    const unsigned short unit = UnitOfText(unitText);
    if (unit && g_EinheitListe.IsConvertible(unit, v.GetStoredUnit()))
        v.SetShownUnit(unit);
    double x = ParseNumber(number);
    if (g_EinheitListe.IsConvertible(v.GetShownUnit(), v.GetStoredUnit()))
        x = g_EinheitListe.ConvertUnit(x, v.GetShownUnit(), v.GetStoredUnit());
    if (unitText == "Mcal/h" && v.GetShownUnit() == EH_KCALH)
        x *= 1000.0;
    v.SetValue(std::isfinite(x) ? x : 0.0);
    v.SetState(WS_EINGABE);
}

// Full load, and after a tab part load.
void ReadValuePair(const std::string &text, CWDouble &first, CWDouble &second) {
    const size_t tab = text.find('\t');
    ReadValueWithUnit(tab == std::string::npos ? text : text.substr(0, tab), first);
    if (tab != std::string::npos && tab + 1 < text.size())
        ReadValueWithUnit(text.substr(tab + 1), second);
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

// The fuel position of a "Brennstoff" value; -1 leaves the fuel as it is.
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

void ReadOutlet(const std::string &value, CWaerme &w) {
    const size_t blank = value.find(' ');
    const std::string word = blank == std::string::npos ? std::string() : value.substr(0, blank);
    const std::string dims = blank == std::string::npos ? value : value.substr(blank + 1);
    const int shape = word == "Rund" ? 0 : word == "Quadratisch" ? 1 : word == "Rechteckig" ? 2 : 3;
    if (shape <= 1) {
        ReadValueWithUnit(dims, w.m_Dhw);
    } else {
        const size_t x = dims.find('x');
        if (x == std::string::npos) {
            ReadValueWithUnit(dims, w.m_L1);
        } else {
            const std::string rest = Trim(dims.substr(x + 1));
            ReadValueWithUnit(rest, w.m_L2);
            const size_t restBlank = rest.find(' ');
            const std::string unit =
                restBlank == std::string::npos ? std::string() : rest.substr(restBlank + 1);
            ReadValueWithUnit(dims.substr(0, x) + unit, w.m_L1);
        }
    }
    w.m_QForm.SetValue(static_cast<short>(shape));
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

CWaermeDbActions::SaveResult CWaermeDbActions::OnSaveToDatabase(int pageStatus) {
    CWaerme &w = Waerme();
    int status = pageStatus != 0 ? pageStatus : (w.CheckLimits(nullptr, nullptr) ? VRQ_FEHLER : VRQ_OK);
    if (w.m_Zeta.GetOwnerStatus() == VRQ_FEHLER || w.m_Hersteller.GetValue().IsEmpty() ||
        w.m_Typ.GetValue().IsEmpty() || w.m_Baujahr.GetValue().IsEmpty())
        status = VRQ_FEHLER;
    if (status != VRQ_OK) {
        AfxMessageBox(IDS_UNVOLLSTAENDIG, MB_OK | MB_ICONSTOP);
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
            m_LastRecordNo = match;
            d.go(match);
            d.deleteRec();
            m_PackOnClose = 1;
        }
    }
    if (d.appendBlank() != r4success) {
        AfxMessageBox(IDS_NICHT_AKTUALISIERT, MB_OK | MB_ICONINFORMATION);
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
        AssignNumber(t->WRZNR, t->GetNextWrzNr());
    }
    if (t->HasPFMAX())
        AssignNumber(t->PFMAX, w.m_PuMax.GetValue());
    SaveResult result = SaveResult::Saved;
    if (d.flush() != r4success) {
        AfxMessageBox(IDS_SCHREIBFEHLER, MB_OK);
        result = SaveResult::Failed;
    }
    m_LastRecordNo = d.recNo();
    RegisterManufacturer(w.m_Hersteller.GetValue(), fuel);
    return result;
}

void CWaermeDbActions::RegisterManufacturer(const CString &manufacturer, int fuel) {
    CHerstellTable *h = theDatenbank.HERSTELL.get();
    if (!h || !h->IsOpen())
        return;
    Data4 &d = h->Data();
    const CString item = CString::Formatted("%02d;", fuel);
    h->SetQuery(Cond4::number("VONWAS", Cond4::Eq, 1) &&
                Cond4::text("HERSTELLER", Cond4::Eq, DbText(manufacturer)));
    long match = 0;
    for (int rc = h->Relation().top(); rc == r4success; rc = h->Relation().skip(1))
        if (!d.deleted()) {
            match = d.recNo();
            break;
        }
    if (match > 0) {
        d.go(match);
        const CString list = ReadFieldTrimmed(h->BRST);
        if (list.Find(item) < 0) {
            AssignFieldString(h->BRST, list + item);
            d.flush();
        }
        return;
    }
    double largest = 0.0;
    for (int rc = d.top(); rc == r4success && !d.eof(); rc = d.skip(1))
        largest = std::max(largest, Num(h->HNR));
    const double hnr = largest + 1 < 2000 ? 2000 : largest + 1;
    if (d.appendBlank() != r4success)
        return;
    AssignNumber(h->VONWAS, 1);
    AssignNumber(h->HNR, hnr);
    AssignFieldString(h->HERSTELLER, manufacturer);
    AssignFieldString(h->BRST, item);
    d.flush();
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

void CWaermeDbActions::SplitManufacturerType(const CString &text, CString &manufacturer, CString &type) {
    std::vector<std::string> words;
    {
        const std::string &s = text.str();
        size_t i = 0;
        while (i <= s.size()) {
            size_t j = s.find(' ', i);
            if (j == std::string::npos)
                j = s.size();
            words.push_back(s.substr(i, j - i));
            i = j + 1;
        }
    }
    const CString map = GetProgramFolder() + BackslashIfMissing(GetProgramFolder()) + "Zuordnung.dat";
    CHerstellTable *h = theDatenbank.HERSTELL.get();
    for (size_t n = words.size(); n >= 1; --n) {
        std::string candidate;
        for (size_t k = 0; k < n; ++k)
            candidate += (k ? " " : "") + words[k];
        const size_t length = candidate.size();
        while (!candidate.empty() && candidate.back() == ' ')
            candidate.pop_back();
        if (candidate.empty())
            continue;
        const std::string rest =
            length + 1 <= text.str().size() ? text.str().substr(length + 1) : std::string();
        if (h && h->IsOpen() && h->FindHnrByName(CString(candidate)) >= 0) {
            manufacturer = CString(candidate);
            type = CString(rest);
            return;
        }
        CString mapped;
        COrvalinApp::ReadIniString("Hersteller", candidate.c_str(), mapped, map, "");
        if (!mapped.IsEmpty()) {
            manufacturer = mapped;
            type = CString(rest);
            return;
        }
    }
    manufacturer = CString(words.empty() ? std::string() : words[0]);
    std::string rest;
    for (size_t k = 1; k < words.size(); ++k)
        rest += (k > 1 ? " " : "") + words[k];
    while (!rest.empty() && rest.back() == ' ')
        rest.pop_back();
    type = CString(rest);
}

bool CWaermeDbActions::ReadDataSheet(const CString &text, CWaerme &w) {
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
            lines.push_back(line);
            i = j + 1;
        }
    }
    if (lines.empty() || lines[0] != kFeuerstaette)
        return false;
    bool atmospheric = false;
    for (size_t i = 1; i < lines.size(); ++i) {
        std::string line = lines[i];
        if (line.empty())
            break;
        if (StartsWith(line, "Kategorie")) {
            line = TextAfterTab(line);
            if (line.find("Atmosphärisch") != std::string::npos)
                atmospheric = true;
        } else if (StartsWith(line, "Hersteller")) {
            CString manufacturer, type;
            SplitManufacturerType(CString(TextAfterTab(line)), manufacturer, type);
            w.m_Hersteller.SetValue(manufacturer);
            w.m_Typ.SetValue(type);
        } else if (StartsWith(line, "Brennstoff")) {
            line = TextAfterTab(line);
            if (const int position = FuelPosition(line, atmospheric); position >= 0)
                w.m_Brst.SetValue(static_cast<short>(position));
        }
        if (line.find("Teillast") != std::string::npos)
            w.m_Teillast.SetValue(1);
        const std::string value = TextAfterTab(line);
        if (StartsWith(line, "Nennwärmeleistung")) {
            ReadValuePair(value, w.m_Qn, w.m_Qn_TL);
        } else if (StartsWith(line, "Feuerungswärmeleistung")) {
            ReadValuePair(value, w.m_Qf, w.m_Qf_TL);
            SetEfficiency(w.m_Qn, w.m_Qf, w.m_Eta);
            SetEfficiency(w.m_Qn_TL, w.m_Qf_TL, w.m_Eta_TL);
            w.m_Eta.SetState(WS_EINGABE);
            w.m_Eta_TL.SetState(WS_EINGABE);
        } else if (StartsWith(line, "CO2-Gehalt")) {
            ReadValuePair(value, w.m_CO2, w.m_CO2_TL);
        } else if (StartsWith(line, "Abgasmassenstrom")) {
            ReadValuePair(value, w.m_M, w.m_M_TL);
        } else if (StartsWith(line, "Abgastemperatur")) {
            ReadValuePair(value, w.m_Tw, w.m_Tw_TL);
        } else if (StartsWith(line, "Notwendiger Förderdruck")) {
            ReadValuePair(value, w.m_Pw, w.m_Pw_TL);
            CopyNumberAndUnit(w.m_Pw, w.m_Pwo);
            CopyNumberAndUnit(w.m_Pw_TL, w.m_Pwo_TL);
        } else if (StartsWith(line, "Maximaler Förderdruck")) {
            ReadValuePair(value, w.m_Pwo, w.m_Pwo_TL);
            CopyNumberAndUnit(w.m_Pwo, w.m_Pw);
            CopyNumberAndUnit(w.m_Pwo_TL, w.m_Pw_TL);
        } else if (StartsWith(line, "Abgasstutzen")) {
            ReadOutlet(value, w);
        } else if (StartsWith(line, "Luftbedarf (Faktor Beta)")) {
            ReadValueWithUnit(value, w.m_LuftAbgas);
        }
    }
    return true;
}

bool CWaermeDbActions::ImportDataSheet(const CString &text) {
    CWaerme sheet(Waerme().GetAufBauE());
    if (!ReadDataSheet(text, sheet))
        return false;
    if (m_bViewerActive && AskConnection) {
        int connection = 0;
        CString diameter, dimension;
        if (AskConnection(connection, diameter, dimension)) {
            sheet.m_LuftAnschluss.SetValue(static_cast<short>(connection));
            if (connection != 0)
                sheet.m_Dha.SetValue(ParseNumber(diameter.str()));
            sheet.m_Typ.SetValue(sheet.m_Typ.GetValue() + " " + dimension);
        }
    }
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    sheet.m_Baujahr.SetValue(localtime_r(&now, &tm) ? CString::Formatted("%d", tm.tm_year + 1900)
                                                    : CString("0"));
    Waerme().CopyFrom(sheet);
    if (OnRecordTaken)
        OnRecordTaken();
    m_LastRecordNo = 0;
    m_SelectedTypeRecord = 0;
    m_InteractiveSave = 0;
    OnSaveToDatabase();
    m_InteractiveSave = 1;
    return true;
}

int CWaermeDbActions::ImportTextFile(const CString &path) {
    std::string bytes;
    if (ReadRegularFile(path, kMaxSheetFile, bytes) != ReadFileResult::ok)
        return -1;
    const std::string text = FromDbText(bytes).str();
    int sheets = 0;
    std::string sheet;
    bool started = false;
    auto import = [&] {
        if (started) {
            ImportDataSheet(CString(sheet));
            ++sheets;
        }
    };
    size_t i = 0;
    while (i < text.size()) {
        size_t j = text.find('\n', i);
        const bool last = j == std::string::npos;
        if (last)
            j = text.size();
        std::string line = text.substr(i, j - i);
        std::string bare = line;
        if (!bare.empty() && bare.back() == '\r')
            bare.pop_back();
        if (bare == kFeuerstaette) {
            // a new sheet begins; text before the first one belongs to none
            import();
            started = true;
            sheet = line + (last ? "" : "\n");
        } else if (started) {
            sheet += line + (last ? "" : "\n");
        }
        i = j + 1;
    }
    import();
    return sheets;
}

void CWaermeDbActions::OnImportTextFile() {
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
    if (!Ui().GetClipboardText(text) || text.IsEmpty() || text == m_strLastClipboard)
        return;
    m_strLastClipboard = text;
    ImportDataSheet(text);
}
