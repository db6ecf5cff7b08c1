#include "appliances/CAufRaum.h"

#include <cmath>

#include "appliances/AufRaumPages.h"
#include "components/SchornPages.h"
#include "model/CAufBauE.h"
#include "model/ModelDocument.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "settings/DocInfo.h"
#include "settings/DocQuery.h"
#include "values/CMEinheitListe.h"
#include "values/NumericFunctions.h"

IMPLEMENT_SERIAL(CAufRaum, CObject, 1)

namespace {
using orvmath::kPi;
constexpr const char *kImportSection = "Verbrennunsgluftzufuhr-1";

CString ImportKey(const CString &path, const char *key) {
    CString out;
    COrvalinApp::ReadIniString(kImportSection, key, out, path, "");
    return out;
}
} // namespace

double CAufRaum::s_dPlmin = 0.0, CAufRaum::s_dPlmax = 100.0;
unsigned short CAufRaum::s_nPlUnit = 0;

void CAufRaum::ReadLimits() {
    s_dPlmin = StringToDouble(theApp.GetProfileString("AufRaum", "Plmin", "0.0"));
    s_dPlmax = StringToDouble(theApp.GetProfileString("AufRaum", "Plmax", "100.0"));
    s_nPlUnit = CVRQBase::ReadUnit("AufRaum", 1124, "768 # 0x0300");
}

CAufRaum::CAufRaum() {
    // the profile is read once per run
    if (s_nPlUnit == 0)
        ReadLimits();
    m_Pl.DefineValue(1124, 0, 47, WA_HILFE | WA_EINHEIT, WE_ZAHL, s_nPlUnit, EH_PA, 1125, WS_EINGABE, 148,
                     s_dPlmin, s_dPlmax, 0);
    m_ZuluftArt.DefineValue(1121, 0, 40, WA_HILFE, WE_ZIFFERN, 0, 0, 0, WS_EINGABE, 0, 0.0, 0.0, 0);
    m_VerbLuft.m_nBildNr = 62;
}

CAufRaum::~CAufRaum() = default;

CAufRaum &CAufRaum::CopyFrom(const CAufRaum &o) {
    if (&o == this)
        return *this;
    SetOwnerStatus(o.GetOwnerStatus());
    m_Pl.CopyFrom(o.m_Pl);
    m_ZuluftArt.CopyFrom(o.m_ZuluftArt);
    m_VerbLuft = o.m_VerbLuft;
    return *this;
}

bool CAufRaum::operator==(const CAufRaum &o) const {
    return m_Pl.GetValue() == o.m_Pl.GetValue() && m_VerbLuft == o.m_VerbLuft &&
           m_ZuluftArt.GetValue() == o.m_ZuluftArt.GetValue() && GetOwnerStatus() == o.GetOwnerStatus();
}

void CAufRaum::Serialize(CArchive &ar) {
    m_Pl.Serialize(ar);
    m_ZuluftArt.Serialize(ar);
    // files of the older planning format carry no duct
    CString name = ar.GetFilePath();
    name.MakeUpper();
    if (!(name.GetLength() >= 4 && name.Right(4) == ".SPD")) {
        // a record of its own: the room reads it only where the air comes through it
        const CArchive::CRecordScope duct(ar, &m_VerbLuft);
        m_VerbLuft.Serialize(ar);
    }
    SerializeOwnerStatus(ar);
    // The kinds whose P_L the page sets have it by their rule, whatever the record held: what
    // the page shows is what the calculation, the proof and the listing take.
    if (ar.IsLoading()) {
        const double held = m_Pl.GetValue();
        m_bReadOtherDraught = ApplyKindRule() && !(held == m_Pl.GetValue());
    }
}

// ---------------------------------------------------------------- supply-air draught

double CAufRaum::GetFoerderdruckZuluft(CAbgasZustand &state, CAufBauE *aufbau) {
    if (m_ZuluftArt.GetValue() != ZULUFT_VERBLUFT)
        return m_Pl.GetValue();
    m_VerbLuft.SetOwner(aufbau);
    m_Pl.SetValue(m_VerbLuft.CalcPressureLoss(state, 0, -1, 0, 0));
    return m_Pl.GetValue();
}

void CAufRaum::SetDefaultVerbLuft() {
    const double m = DocQuery::AbgasMassenstrom() * 0.9;
    m_ZuluftArt.SetValue(ZULUFT_VERBLUFT);
    const CString section = GetSection();
    const auto number = [&](const char *key, const char *def) {
        return StringToDouble(theApp.GetProfileString(section.c_str(), key, def));
    };
    CVerbLuft &d = m_VerbLuft;
    d.m_Laenge.SetValue(number("Ldef", "1.0"));
    d.m_Rauigkeit.SetValue(number("rdef", "0.001"));
    d.m_TL.SetValue(number("Tldef", "15"));
    d.m_Durchmesser.SetValue(RoundTo(std::sqrt(0.24 * std::pow(m, 0.7) * 4.0 / kPi), 100.0));
    d.m_QForm.SetValue(0);
    d.ComputeCrossSection();
    d.m_Zeta.ClearAll();
    d.m_Zeta.AddPresetFitting(1, 90.0, 0, 1, 1);
    d.m_Zeta.AddPresetFitting(24, 0.0, 0, 1, 1);
}

// ---------------------------------------------------------------- exchange text

void CAufRaum::ImportFromText(const CString &path) {
    const CString element = ImportKey(path, "Element");
    if (element == "Öffnung ins Freie") {
        m_ZuluftArt.SetValue(ZULUFT_HEIZRAUM);
        ApplyKindRule();
    } else if (element == "Verbrennungsluftzuleitung") {
        m_ZuluftArt.SetValue(ZULUFT_VERBLUFT);
        CVerbLuft &d = m_VerbLuft;
        d.m_Laenge.SetText(ImportKey(path, "Länge"));
        CWDouble area;
        area.DefineValue(0, 0, 0, 0, WE_POSITIV, EH_CM2, EH_M2, 0, WS_EINGABE, 0, 0.0, 0.0, 0);
        area.SetText(ImportKey(path, "Querschnitt"));
        const double a = area.GetValue();
        const CString form = ImportKey(path, "Querschnittsform");
        if (form == "Rund") {
            d.m_QForm.SetValue(0);
            d.m_Durchmesser.SetValue(std::sqrt(4.0 * a / kPi));
        } else if (form == "Quadratisch") {
            d.m_QForm.SetValue(1);
            d.m_Weite1.SetValue(std::sqrt(a));
        } else if (form == "Rechteckig") {
            d.m_QForm.SetValue(2);
            d.m_Weite1.SetValue(std::sqrt(a / 1.5));
            d.m_Weite2.SetValue(1.5 * d.m_Weite1.GetValue());
        } else if (form == "Oval") {
            d.m_QForm.SetValue(3);
            d.m_Weite1.SetValue(std::sqrt(4.0 * a / (1.5 * kPi)));
            d.m_Weite2.SetValue(1.5 * d.m_Weite1.GetValue());
        }
        int turns = 0;
        COrvalinApp::ReadIniInt(kImportSection, "AnzahlRichtungsänderungen", &turns, path, 0);
        if (turns > 0)
            d.m_Zeta.AddPresetFitting(2, 90.0, 0, 193, turns);
        d.m_Zeta.AddPresetFitting(28, 0.0, 0, 193, 1);
        d.m_Zeta.AddPresetFitting(26, 0.0, 0, 193, 1);
        CString text;
        if (d.CheckLimits(&text, nullptr) == 0 && d.GetOwnerStatus() == VRQ_OK)
            d.ComputeCrossSection();
    } else {
        m_ZuluftArt.SetValue(ZULUFT_VERBUND);
        ApplyKindRule();
    }
    SetOwnerStatus(CheckLimits(nullptr, nullptr) ? VRQ_FEHLER : VRQ_OK);
}

// ---------------------------------------------------------------- value owner

bool CAufRaum::ApplyKindRule() {
    const int mode = m_ZuluftArt.GetValue();
    if (mode != ZULUFT_HEIZRAUM && mode != ZULUFT_VERBUND)
        return false;
    m_Pl.SetValue(PlOfKind(mode));
    m_Pl.SetState(WS_PROGRAMM);
    return true;
}

void CAufRaum::SetProposal(CWerte *value) {
    m_VerbLuft.SetProposal(value);
}

void CAufRaum::OnUnitChanged(CWerte *value) {
    m_VerbLuft.OnUnitChanged(value);
}

int CAufRaum::OnValueEdited(CWerte *value) {
    return m_VerbLuft.OnValueEdited(value);
}

std::vector<CWerte *> CAufRaum::RangeCheckedValues() {
    std::vector<CWerte *> values{&m_Pl};
    // the duct's fields are on the room's second page
    if (m_ZuluftArt.GetValue() == ZULUFT_VERBLUFT)
        for (CWerte *v : m_VerbLuft.RangeCheckedValues())
            values.push_back(v);
    return values;
}

std::vector<CVRQBase *> CAufRaum::RangeCheckedParts() {
    if (m_ZuluftArt.GetValue() == ZULUFT_VERBLUFT)
        return m_VerbLuft.RangeCheckedParts();
    return {};
}

std::vector<CVRQBase::CHiddenNumber> CAufRaum::HiddenNumbers() {
    if (m_ZuluftArt.GetValue() == ZULUFT_VERBLUFT)
        return m_VerbLuft.HiddenNumbers();
    return {};
}

void CAufRaum::RenewHiddenNumbers() {
    if (m_ZuluftArt.GetValue() == ZULUFT_VERBLUFT)
        m_VerbLuft.RenewHiddenNumbers();
}

int CAufRaum::CheckLimits(CString *messages, CIdList *ids) {
    CString text;
    int errors = CheckValues({&m_Pl}, &text, ids);
    if (m_ZuluftArt.GetValue() == ZULUFT_VERBLUFT) {
        CString duct;
        if (m_VerbLuft.CheckLimits(&duct, ids))
            errors = 1;
        text += duct;
    }
    if (messages)
        *messages = text;
    return errors ? 1 : 0;
}

// ---------------------------------------------------------------- tree and pages

void CAufRaum::InsertTreeItems(CTreeCtrl *tree, HTREEITEM parent) {
    if (!tree)
        return;
    HTREEITEM item = tree->InsertItem(LoadStringId(10356), parent);
    const int image = m_VerbLuft.GetOwnerStatus();
    tree->SetItemImage(item, image, image);
    tree->SetItemData(item, 1);
}

void CAufRaum::CreatePages(CPageList *pages, CWnd *parent) {
    auto page = std::make_unique<CDlgAufRaum>(parent);
    page->GetAufRaum().CopyFrom(*this);
    page->m_pAufBauE = GetDocumentAufBauE();
    page->m_nPromptMode = 2;
    auto duct = std::make_unique<CDlgVLuftLeitung>(parent, &page->GetAufRaum().m_VerbLuft, 0);
    duct->m_nMaske = 193;
    duct->m_nTitel = 233;
    page->Create(168, parent, "");
    duct->Create(507, parent, "");
    if (pages) {
        pages->Add(std::move(page));
        pages->Add(std::move(duct));
    }
}

void CAufRaum::ApplyDialog(CPageList *pages, CTreeCtrl *tree, HTREEITEM item) {
    auto *page = pages ? dynamic_cast<CDlgAufRaum *>(pages->GetAt(0)) : nullptr;
    if (!page)
        return;
    const CAufRaum &copy = page->GetAufRaum();
    IModelDocument *doc = GetModelDocument();
    if (copy != *this && doc)
        doc->SetModifiedFlag(true);
    // the room's kind decides the zones of the pieces and sections beside it
    const bool kindChanged = copy.m_ZuluftArt.GetValue() != m_ZuluftArt.GetValue();
    if (kindChanged && doc)
        doc->RoomsChanging();
    CopyFrom(copy);
    if (auto *duct = pages->GetSize() > 1 ? dynamic_cast<CDlgVLuftLeitung *>(pages->GetAt(1)) : nullptr)
        if (auto *edited = dynamic_cast<CVerbLuft *>(duct->m_pOwner))
            m_VerbLuft.m_Zeta.CopyFrom(edited->m_Zeta);
    RenewHiddenNumbers();
    SetOwnerStatus(CheckLimits(nullptr, nullptr) ? VRQ_FEHLER : VRQ_OK);
    if (m_ZuluftArt.GetValue() == ZULUFT_VERBLUFT && GetOwnerStatus() == VRQ_OK)
        m_VerbLuft.ComputeCrossSection();
    if (kindChanged && doc)
        doc->RoomsApplied();
    if (tree && item) {
        tree->SetItemImage(item, GetOwnerStatus(), GetOwnerStatus());
        for (HTREEITEM child = tree->GetChildItem(item); child; child = tree->GetNextSiblingItem(child))
            if (tree->GetItemData(child) == 1)
                tree->SetItemImage(child, m_VerbLuft.m_Zeta.GetOwnerStatus(),
                                   m_VerbLuft.m_Zeta.GetOwnerStatus());
    }
}

// ---------------------------------------------------------------- listing

void CAufRaum::AddOutputLines(int &group, int n, CAusgabeListe &lines) {
    const CAufBauE *aufbau = GetDocumentAufBauE();
    const int mode = m_ZuluftArt.GetValue();
    if (aufbau && aufbau->m_Druck.GetValue() != 0 && mode != ZULUFT_VERBLUFT)
        return;
    ++group;
    AddNumberedOutputLine(lines, group, 0, 0, AZ_WERT).m_Bezeichnung = LoadStringId(10000);
    const bool independent = DocQuery::IsRaumluftUnabhaengig();
    // the room by its kind of supply: "AUFSTELLRAUM", "Heizraum"
    auto nameTheRoom = [&](CAusgabeZeile &info) {
        info.m_Bezeichnung = LoadStringId(10000);
        info.m_Bezeichnung.MakeUpper();
        info.m_Wert1 = LoadStringId(262 + static_cast<unsigned>(std::clamp(mode, 0, 3)));
    };
    CAusgabeZeile &info = AddNumberedOutputLine(lines, group, 0, 0, AZ_INFO);
    if (independent)
        info.m_Bezeichnung = LoadStringId(10002);
    else
        nameTheRoom(info);
    const double *full = nullptr, *part = nullptr;
    if (independent || mode == ZULUFT_VERBLUFT) {
        full = DocQuery::PlVolllast();
        part = DocQuery::PlTeillast();
    }
    CAusgabeZeile &pl = AddNumberedOutputLine(lines, group, 0, 0, AZ_WERT);
    pl.m_Bezeichnung = LoadStringId(10003);
    if (full) {
        CWDouble v;
        v.DefineValue(0, 0, 0, 0, 0, EH_PA, EH_PA, 0, WS_EINGABE, 0, 0.0, 0.0, 0);
        v.SetValue(*full);
        pl.m_Wert1 = v.GetTrimmedText(false);
        if (part) {
            v.SetValue(*part);
            pl.m_Wert2 = v.GetTrimmedText(false);
        }
        pl.m_Einheit = "Pa";
    } else {
        pl.m_Wert1 = m_Pl.GetTrimmedText(false);
        pl.m_Einheit = m_Pl.GetUnitText();
    }
    if (DocQuery::IsMultiOccupancy())
        if (const double *exponent = DocQuery::ZulExponent()) {
            CAusgabeZeile &e = AddNumberedOutputLine(lines, group, 0, 0, AZ_WERT);
            e.m_Bezeichnung = LoadStringId(10004);
            e.m_Wert1 = CString::Formatted("%.1f", *exponent);
        }
    if (mode == ZULUFT_VERBLUFT && !independent)
        m_VerbLuft.AddOutputLines(group, n, lines);
    // A room-sealed appliance's supply is its own; a secondary-air device or an exhaust-air
    // opening still draws from the room, whose draught is named apart.
    if (independent && aufbau && aufbau->DeviceDrawsFromRoom(DocQuery::IsMultiOccupancy())) {
        nameTheRoom(AddNumberedOutputLine(lines, group, 0, 0, AZ_INFO));
        if (mode == ZULUFT_VERBLUFT) {
            m_VerbLuft.AddOutputLines(group, n, lines);
        } else {
            CAusgabeZeile &draught = AddNumberedOutputLine(lines, group, 0, 0, AZ_WERT);
            draught.m_Bezeichnung = LoadStringId(10140);
            draught.m_Wert1 = m_Pl.GetTrimmedText(false);
            draught.m_Einheit = m_Pl.GetUnitText();
        }
    }
}

CAusgabeZeile &AddNumberedOutputLine(CAusgabeListe &lines, int a, int b, int c, int kind) {
    CAusgabeZeile &line = *lines.GetAt(lines.Add(std::make_unique<CAusgabeZeile>()));
    line.m_LineNummer.Format("%02d.%d.%d", a, b, c);
    line.m_nArt = kind;
    return line;
}
