// The chimney section's part of the exchanges with other programs: its ABSCHNITT tag and
// dimensions fragment, the text import of the first chimney section, and the take-over of a
// chimney section read from another program's calculation file.

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "components/CSchorn.h"
#include "components/ExchangeNumbers.h"
#include "model/CAufBauE.h"
#include "model/CrossSection.h"
#include "model/ModelDocument.h"
#include "model/ModelTables.h"
#include "platform/ui/UiHooks.h"
#include "settings/COrvalinApp.h"
#include "values/CMEinheitListe.h"
#include "values/NumericFunctions.h"

namespace {

using orvexchange::kMaxImportBytes;
using orvexchange::Millimetres;
using orvexchange::Sane;
using orvexchange::Truncated;

// The name must match exactly, so a class with a name of its own is not matched even if it derives
// from the one asked for. A null module gives false, which lets ExportTags ask about neighbours
// that may be absent.
bool IsClass(const CModul *m, const char *name) {
    return m && std::strcmp(m->ClassName(), name) == 0;
}

// One row of the material list: the text as the file gives it, and the construction to use for it.
// An empty construction marks a material that is known but has no counterpart, which differs from
// a text that is not in the list.
struct ImportMaterial {
    const char *text;
    const char *construction;
};

// The whole text is compared, two-letter code and description together, so a change to either side
// of the dash makes that material unknown. Several materials may share one construction, as the
// three flexible pipes do.
constexpr ImportMaterial kImportMaterials[] = {
    {"AF - Aluminium, flexibel", "FLEX-Rohr"},
    {"AS - Aluminium, starr", "ALU"},
    {"AU - Aluminium", "ALU"},
    {"AZ - Asbestzement", ""},
    {"BE - Beton", "Betonkanal"},
    {"DF - Dämmung, flexibel (Wolle, Schütt-)", ""},
    {"DL - Dämmung, stehender Luftspalt", ""},
    {"DS - Dämmung, starr (Schalen, Platten)", ""},
    {"EF - Edelstahl, flexibel", "FLEX-Rohr"},
    {"ES - Edelstahl, starr", "Edelstahlrohr"},
    {"FZ - Faserzement", ""},
    {"FS - Fibersilikat", ""},
    {"GI - Gips", ""},
    {"GL - Glas", "Glasrohr"},
    {"KE - Keramik/Schamotte", "Keramikrohr"},
    {"KF - Kunststoff, flexibel", "FLEX-Rohr"},
    {"KS - Kunststoff, starr", "Kunstoff (PVDF)"},
    {"MW - Mauerwerk", "Mauerwerk d>=11,5 cm"},
    {"SB - Stahlblech, beschichtet", "Stahlrohr"},
    {"SK - Schamotte/Keramik", "Keramikrohr"},
    {"ST - Stahlblech, schwarz", "Stahlrohr"},
};

// One construction type of the other program. The key names a profile entry in section
// "Kolvarinet" that overrides the system number, def is the number used when that entry is absent,
// and insulation asks the caller to fill an insulating layer as well.
struct TakeOverType {
    const char *key; // null: no construction (number 0)
    int def;
    bool insulation;
};

// Construction types 1 to 20 of the take-over.
constexpr TakeOverType kTakeOverTypes[] = {
    {"Sys1", 13, false}, {"Sys2", 14, false}, {"Sys3", 13, false}, {"Sys4", 14, false}, {"Sys5", 9, false},
    {"Sys6", 9, false},  {"Sys7", 15, false}, {"Sys8", 12, false}, {"Sys9", 17, false}, {nullptr, 0, false},
    {"Sys10", 1, false}, {"Sys11", 3, false}, {"Sys12", 2, false}, {"Sys13", 1, true},  {"Sys14", 3, true},
    {nullptr, 0, false}, {"Sys15", 1, false}, {"Sys16", 1, false}, {"Sys17", 9, false}, {"Sys18", 9, false},
};

} // namespace

// ---------------------------------------------------------------- exchange text

CString CSchorn::BuildAbschnittTag() {
    // Section numbers count from 1 while the occupancy vectors count from 0, hence the id1 - 1
    // below. Number 0 has no entry there; it leaves KASKADE at 0 and is written as POS=1.
    const int id1 = GetId1();
    int kaskade = 0;
    const CAufBauE *aufbau = AufBauE();
    if (id1 > 0 && aufbau && id1 <= static_cast<int>(aufbau->m_BelegAnzahl.size()) &&
        aufbau->m_BelegAnzahl[id1 - 1].GetValue() > 1) {
        // KASKADE is set only where the section has more than one occupant: kind 0 gives 2, any
        // other kind gives 1. The kind vector is measured separately because it may be shorter
        // than the count vector; a missing kind counts as 0.
        const int art =
            id1 <= static_cast<int>(aufbau->m_BelegArt.size()) ? aufbau->m_BelegArt[id1 - 1].GetValue() : 0;
        kaskade = art == 0 ? 2 : 1;
    }
    // The stretched length adds the shaft part and is never written smaller than the built height.
    // With m_L 8, m_LSchacht 1.5 and a height of 10, the sum 9.5 gives way to GESTRECKT=10.00.
    const double gestreckt = m_L.GetValue() + m_LSchacht.GetValue();
    const double hges = m_Aufbauhoehe.GetValue();
    const int qform = m_QForm.GetValue();
    // The arguments must keep the order and type of the placeholders, since nothing else ties them
    // together. DURCHM holds the first width for shapes above 0 and the diameter otherwise; the
    // shaft chooses W1 in the same way from its own shape.
    return CString::Formatted(
        "<ABSCHNITT POS=%d KASKADE=%d SYSTEM=%d SYSTEM_S=%d HGES=%.2f GESTRECKT=%.2f WIRKSAM=%.2f LUES=%.2f "
        "QFORM=\"%s\" DURCHM=%.3f DURCHM2=%.3f ISOLIERUNG=\"%s\" WI=%.3f WA=%f W1=%.3f W2=%.3f>",
        id1 == 0 ? 1 : id1, kaskade, GetSysNr(), GetSchachtSysNr(), hges, gestreckt > hges ? gestreckt : hges,
        m_H.GetValue(), m_LSchacht.GetValue(), GetShapeName(qform).c_str(),
        qform > 0 ? m_Weite1.GetValue() : m_Dh.GetValue(), m_Weite2.GetValue(),
        m_DickeDaemm.GetValue() > 0.0 ? "JA" : "NEIN", m_DickeDaemm.GetValue(),
        GetBauart() != 0 ? m_DickeInnen.GetValue() : m_Wangendicke.GetValue(),
        m_QFormSchacht.GetValue() != 0 ? m_Weite1Schacht.GetValue() : m_DhSchacht.GetValue(),
        m_Weite2Schacht.GetValue());
}

// Writes this section and then, through their own ExportTags, everything attached to it. Where the
// closing tag goes decides the nesting: written before the calls, the attached pieces become
// siblings; written after them, they lie inside this element.
void CSchorn::ExportTags(CString &text, int) {
    text += BuildAbschnittTag();
    ExportWiderstandTags(text);
    bool closed = false;
    CModul *branch = GetBranch();
    CModul *next = GetNext();
    if (branch) {
        const bool airDevice = IsClass(branch, "CNebenLuft") || IsClass(branch, "CAbgasAbluft");
        if (next && airDevice && IsClass(next, "CVerb")) {
            // the device hangs beside the section: the element stays open for the piece below
        } else if (airDevice || IsClass(branch, "CSchorn") || IsClass(branch, "CHosenSt")) {
            // An air device, another section or a CHosenSt on the branch ends the element here, so
            // what follows stands beside it. The flag keeps the end of the method from writing a
            // second closing tag.
            text += "</ABSCHNITT>";
            closed = true;
        }
    }
    if (branch)
        branch->ExportTags(text, 1);
    if (next)
        next->ExportTags(text, 1);
    // Reached after branch and next have written their text, so both are enclosed. With multiple
    // occupancy no closing tag is added at this point.
    if (!IsMultiOccupancy() && !closed)
        text += "</ABSCHNITT>";
}

// Depends on an earlier limit check having set the owner status: unless it is VRQ_OK the fragment
// is empty, so dimensions that failed the check are not handed on.
CString CSchorn::GetMasseXml() {
    if (GetOwnerStatus() != VRQ_OK)
        return CString();
    // The angle comes from the first fitting only and is passed as a whole number, like the
    // lengths.
    const int winkel = Truncated(m_Zeta.Eintrag(0).m_Winkel.GetValue());
    const int h = Millimetres(m_H.GetValue());
    const int dh = Millimetres(m_Dh.GetValue());
    // Variants 1 and 9 have a fragment of their own; other codes return an empty string, the same
    // answer as for a section that failed its check.
    switch (GetVariantCode()) {
    case 1:
        // The first section carries BODEN and an L2 of 100; later ones write L2 as 0 and leave
        // BODEN out. The order of the elements differs between the two forms as well.
        if (GetId1() == 1)
            return CString::Formatted("<Masse><L2>100</L2><L3>%d</L3><BODEN>1</BODEN><WINKEL>%d</"
                                      "WINKEL><DH>%d</DH><DAEMM>%d</DAEMM></Masse>",
                                      h, winkel, dh, Millimetres(m_Wangendicke.GetValue()));
        return CString::Formatted(
            "<Masse><L3>%d</L3><L2>0</L2><DH>%d</DH><DAEMM>%d</DAEMM><WINKEL>%d</WINKEL></Masse>", h, dh,
            Millimetres(m_Wangendicke.GetValue()), winkel);
    case 9:
        // The dimensions come from the layered wall here: layer 4 gives DS, and layers 1 and 2 are
        // added up for DAEMM before the conversion. DHE and DH both receive the flue diameter.
        return CString::Formatted(
            "<Masse><DHS>%d</DHS><DS>%d</DS><DAEMM>%d</DAEMM><L>%d</L><DHE>%d</DHE><DH>%d</DH>"
            "<WINKEL>%d</WINKEL></Masse>",
            Millimetres(m_DhSchacht.GetValue()), Millimetres(m_Wand.m_Schicht[4].m_Dicke.GetValue()),
            Millimetres(m_Wand.m_Schicht[1].m_Dicke.GetValue() + m_Wand.m_Schicht[2].m_Dicke.GetValue()), h,
            dh, dh, winkel);
    default:
        return CString();
    }
}

// ---------------------------------------------------------------- text import

bool CSchorn::LookupImportMaterial(const CString &material, CString *construction) {
    // On a hit the construction may still be empty, so callers need the return value to tell a
    // known material from an unknown one. Without a hit the output is left untouched; a null
    // output only asks whether the text is known.
    for (const ImportMaterial &m : kImportMaterials)
        if (material == m.text) {
            if (construction)
                *construction = m.construction;
            return true;
        }
    return false;
}

bool CSchorn::ImportFromText(const CString &path) {
    // With the error code the size query reports a missing or unreadable file instead of throwing.
    // That and an oversized file are the only ways to get false; a file that lacks keys still
    // imports, and its outcome shows in the owner status.
    std::error_code ec;
    const auto size = std::filesystem::file_size(std::filesystem::path(path.str()), ec);
    if (ec)
        return false;
    // Checked before the first key is read, so an oversized file changes nothing in the section.
    // The shift by 20 bits turns bytes into megabytes for the message.
    if (size > kMaxImportBytes) {
        AfxMessageBox(CString::Formatted("Die Datei %s ist zu groß und wird nicht gelesen (höchstens %u MB).",
                                         path.c_str(), static_cast<unsigned>(kMaxImportBytes >> 20)),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }

    const char *const kAnlage = "Abgasanlage";
    // Reads one number with 0 for a missing key and passes it through Sane, so the members are not
    // given the raw file value.
    auto number = [&](const char *section, const char *key) {
        double v = 0.0;
        COrvalinApp::ReadIniDouble(section, key, &v, path, 0.0);
        return Sane(v);
    };
    auto text = [&](const char *key) {
        CString v;
        COrvalinApp::ReadIniString(kAnlage, key, v, path, "");
        return v;
    };

    // 1. lengths
    m_L.SetValue(number(kAnlage, "GestreckteLänge"));
    m_H.SetValue(number(kAnlage, "WirksameHöhe"));
    // Equal lengths leave the state of the height as it is; a differing height is marked as
    // entered by the user.
    if (m_L.GetValue() != m_H.GetValue())
        m_H.SetState(WS_EINGABE);

    // 2, 3. the sizes are given in centimetres
    for (CWDouble *v : {&m_Dh, &m_Weite1, &m_Weite2})
        v->SetShownUnit(EH_CM);
    // A shape text other than these four changes neither shape nor sizes here; the later step then
    // works with the widths already present.
    const CString form = text("Querschnittsform");
    const CString laenge = text("Länge");
    if (form == "Rund" || form == "Quadratisch") {
        const bool square = form == "Quadratisch";
        m_QForm.SetValue(square ? QF_QUADRAT : QF_RUND);
        // SetText takes the number in the shown unit, which is why the centimetres had to be set
        // first.
        m_Dh.SetText(laenge);
        // the geometry of a square reads its side
        if (square)
            m_Weite1.SetValue(m_Dh.GetValue());
    } else if (form == "Rechteckig" || form == "Oval") {
        m_QForm.SetValue(form == "Oval" ? QF_OVAL : QF_RECHTECK);
        m_Weite1.SetText(laenge);
        m_Weite2.SetText(text("Breite"));
    }

    // 4-7. the flue pipe's construction from the material
    CString construction;
    // An unknown material passes false with an empty construction on to SetImportedConstruction; a
    // known one without counterpart passes true with an empty text.
    const bool found = LookupImportMaterial(text("Material"), &construction);
    SetImportedConstruction(found, construction);

    // 8, 9. the shape follows from the sides (an oval is stored as a rectangle)
    const bool w1 = m_Weite1.GetValue() != 0.0;
    const bool w2 = m_Weite2.GetValue() != 0.0;
    if (w1 && w2) {
        // Two widths make a rectangle whatever the text said: an oval of 20 by 14 ends as
        // QF_RECHTECK. One width alone becomes the side of a square and is moved to m_Weite1 if it
        // stood in m_Weite2. With both at zero the shape read above stays, which is how a round
        // section remains round.
        m_QForm.SetValue(QF_RECHTECK);
    } else if (w1 || w2) {
        m_Weite1.SetValue(w1 ? m_Weite1.GetValue() : m_Weite2.GetValue());
        m_Weite2.SetValue(0.0);
        m_QForm.SetValue(QF_QUADRAT);
    }
    // Has to follow the last change to shape and widths, and to precede the limit check, because
    // the derived areas and perimeters are not refreshed by setting a size.
    UpdateGeometryFromSizes();

    // 10, 11. inlet and bends
    double winkel = 45.0;
    COrvalinApp::ReadIniDouble("Verbindungsstück-1", "EintrittsWinkel", &winkel, path, 0.0);
    // The result lies between 45 and 90 degrees: a missing key reads as 0 and becomes 45, while
    // 120 becomes 90.
    winkel = std::clamp(Sane(winkel), 45.0, 90.0);
    m_HatEintritt = 1;
    // A negative index means that no fitting was added; the inlet angle is then left alone.
    if (m_Zeta.AddPresetFitting(ZT_ABZWEIG, winkel, 0, 4, 1) >= 0)
        m_EintrittWinkel.SetValue(winkel);
    AddImportedBends(kAnlage, path);

    // 12.
    CString messages;
    // The messages are dropped, and only the outcome is kept as owner status, which GetMasseXml
    // consults later.
    SetOwnerStatus(CheckLimits(&messages, nullptr) ? VRQ_FEHLER : VRQ_OK);
    return true;
}

void CSchorn::UpdateGeometryFromSizes() {
    // Derives area, perimeters and outer diameter from shape, sizes and wall thickness. Both the
    // text import and the take-over call it once their sizes are final.
    UpdateCrossSection(m_QForm.GetValue(), m_Dh, m_Weite1, m_Weite2, m_Wangendicke.GetValue(), m_A, m_U, m_Ua,
                       m_Dha);
}

// ---------------------------------------------------------------- take-over

int CSchorn::TakeOverSysNr(int type, bool *insulation) {
    // Cleared first, so the flag is defined on the early returns too.
    if (insulation)
        *insulation = false;
    if (type < 1 || type > static_cast<int>(std::size(kTakeOverTypes)))
        return 0;
    // Types count from 1. Type 14 reads index 13, which is "Sys13" with default 1 and insulation.
    // Types 10 and 16 have no key, so from type 11 on the number in the key lags behind the type.
    const TakeOverType &t = kTakeOverTypes[type - 1];
    if (!t.key)
        return 0;
    if (insulation)
        *insulation = t.insulation;
    return theApp.GetProfileInt("Kolvarinet", t.key, t.def);
}

void CSchorn::TakeOverFromImport(const CSchorn &source) {
    // 1-5. the wall by layers, its constructions by system number
    bool insulation = false;
    // The wall goes first, then lengths, cross-section, fittings and shaft; the shaft is sized
    // from the flue area, so it cannot move ahead of the cross-section.
    const int sysnr = TakeOverSysNr(source.m_AufBauEWert, &insulation);
    m_SchichtModus.SetValue(1);
    m_WandArt.SetValue(6);
    IModelTables &tables = ModelTables();
    long recNo = 0;
    // A system number without construction leaves the layer as it is.
    if (tables.FindBauartBySysNr(sysnr, &recNo) == 0) {
        // The roughnesses pass through plain doubles because the layer call works on pointers; the
        // results are then written back to the value objects.
        double rauh = m_Rauigkeit.GetValue(), rausen = m_RauigkeitAussen.GetValue(),
               rschacht = m_RauigkeitSchacht.GetValue();
        m_Wand.SetLayerFromMaterial(0, recNo, &rauh, &rausen, &rschacht, 0);
        m_Rauigkeit.SetValue(rauh);
        m_RauigkeitAussen.SetValue(rausen);
        m_RauigkeitSchacht.SetValue(rschacht);
    }
    if (GetBauart() != 0) {
        const int shaft = theApp.GetProfileInt("Kolvarinet", "Sys19", 16);
        if (tables.FindBauartBySysNr(shaft, &recNo) == 0) {
            // For the shaft layer its own roughness stands in the first place, and the other two
            // results are discarded into scratch variables.
            double rschacht = m_RauigkeitSchacht.GetValue(), scratch1 = 0.0, scratch2 = 0.0;
            m_Wand.SetLayerFromMaterial(4, recNo, &rschacht, &scratch1, &scratch2, 0);
            m_RauigkeitSchacht.SetValue(rschacht);
        }
        if (insulation)
            m_Wand.SetLayerValue(1, theApp.GetProfileInt("Kolvarinet", "Sys20", 36), 0.02);
    }

    // 6. lengths; the share outdoors recomputes its length and marks both entered
    m_L.SetValue(Sane(source.m_L.GetValue()));
    m_H.SetValue(Sane(source.m_H.GetValue()));
    m_AnteilFrei.SetValue(Sane(source.m_AnteilFrei.GetValue()));
    OnValueEdited(&m_AnteilFrei);

    // 7. cross-section
    const int shape = source.m_QForm.GetValue();
    // A shape code outside the known range falls back to round.
    m_QForm.SetValue(shape >= QF_RUND && shape <= QF_OVAL ? shape : QF_RUND);
    m_Dh.SetValue(Sane(source.m_Dh.GetValue()));
    // The source keeps the side of a square in its diameter, while the geometry here reads
    // m_Weite1.
    m_Weite1.SetValue(
        Sane(m_QForm.GetValue() == QF_QUADRAT ? source.m_Dh.GetValue() : source.m_Weite1.GetValue()));
    m_Weite2.SetValue(Sane(source.m_Weite2.GetValue()));
    UpdateGeometryFromSizes();

    // 8. the first flue-gas fitting
    auto addFitting = [](CZeta &to, const CZetaEintrag &e) {
        // a negative count of a damaged file is no fitting
        if (e.m_Anzahl.GetValue() > 0)
            to.AddPresetFitting(e.m_nTyp, Sane(e.m_Winkel.GetValue()), 0, 0xFFFF, e.m_Anzahl.GetValue());
    };
    addFitting(m_Zeta, source.m_Zeta.Eintrag(0));

    // 9. a square shaft of 2.5 times the flue area, and the combustion-air fittings
    if (GetBauart() != 0) {
        const double a = m_A.GetValue();
        m_QFormSchacht.SetValue(QF_QUADRAT);
        // A zero or non-finite flue area leaves the shaft sizes as they were. An area of 0.02
        // gives a shaft of 0.05, whose side 0.2236 is rounded to 0.224 and whose perimeter becomes
        // 0.896.
        if (std::isfinite(a) && a > 0.0) {
            m_ASchacht.SetValue(2.5 * a);
            const double side = RoundTo(std::sqrt(2.5 * a), 1000.0);
            m_DhSchacht.SetValue(side);
            m_Weite1Schacht.SetValue(side);
            m_USchacht.SetValue(4.0 * side);
        }
        UpdateShaftGeometry();
        for (int i = 0; i < CZeta::kEintraege; ++i)
            addFitting(m_ZetaLuft, source.m_ZetaLuft.Eintrag(i));
    }

    // 10.
    CString messages;
    SetOwnerStatus(CheckLimits(&messages, nullptr) ? VRQ_FEHLER : VRQ_OK);
}
