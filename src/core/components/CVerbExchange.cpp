// The connecting piece's part of the exchanges with other programs: its VERBSTUECK element and
// dimensions fragment, the text import of section "Verbindungsstück-1", and the take-over of
// a connecting piece read from another program's calculation file.

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "components/CSchorn.h"
#include "components/CVerb.h"
#include "components/ExchangeNumbers.h"
#include "model/CAufBauE.h"
#include "model/CrossSection.h"
#include "settings/COrvalinApp.h"
#include "values/CMEinheitListe.h"
#include "values/NumericFunctions.h"

namespace {

using orvexchange::kMaxImportBytes;
using orvexchange::Millimetres;
using orvexchange::Sane;
using orvexchange::Truncated;

} // namespace

// ---------------------------------------------------------------- exchange text

CString CVerb::GetMasseXml() {
    const double l = m_L.GetValue();
    const double h = m_H.GetValue();
    const double wall = m_Wangendicke.GetValue();
    // The piece at the heat generator (variant 6) also gives its rise and the inlet angle.
    if (GetId2() != 1)
        return CString::Formatted("<Masse><L1>%d</L1><DAEMM>%d</DAEMM></Masse>", Millimetres(l),
                                  Millimetres(wall));
    // 90 stands when the tree has no CSchorn with this GetId1(); otherwise the angle of that
    // chimney's first fitting replaces it.
    int winkel = 90;
    CModul *root = theApp.QueryDocInfo(DI_SKOPF).As<CModul>();
    if (CSchorn *schorn = dynamic_cast<CSchorn *>(FindModulById(root, MK_SCHORN, GetId1(), 0)))
        winkel = Truncated(schorn->m_Zeta.Eintrag(0).m_Winkel.GetValue());
    // L1 is the rise m_H here, not the whole length as above, and L3 is the rest. With m_L 2.5 and
    // m_H 1.0, L1 comes from 1.0 and L3 from 1.5.
    return CString::Formatted("<Masse><L1>%d</L1><L3>%d</L3><DAEMM>%d</DAEMM><WINKEL>%d</WINKEL></Masse>",
                              Millimetres(h), Millimetres(l - h), Millimetres(wall), winkel);
}

// Writes just the opening tag; ExportTags puts the contents and the closing tag behind it.
CString CVerb::BuildVerbstueckTag() {
    // An unset number of 0 is written as 1, so the element does not carry a zero occupancy or
    // position.
    const int id1 = GetId1() == 0 ? 1 : GetId1();
    const int id2 = GetId2() == 0 ? 1 : GetId2();
    const int qform = m_QForm.GetValue();
    bool kondensat = false;
    // One run whose m_Tiob lies below m_Tp is enough for the condensate mark, hence the early
    // exit. With no runs the answer stays NEIN.
    for (int run = 0; run < m_RechnenV.GetSize(); ++run) {
        const CRechnen *rec = m_RechnenV.GetAt(run);
        if (rec && rec->m_Tiob.GetValue() < rec->m_Tp.GetValue()) {
            kondensat = true;
            break;
        }
    }
    const bool pwu = theApp.QueryDocInfo(DI_PWU_FLAG).AsInt() != 0;
    // The arguments must keep the order of the format's placeholders. GESTRECKT adds the shaft
    // length to the piece's own, and WA is the first wall layer when a Bauart is set, otherwise
    // the plain wall thickness.
    return CString::Formatted(
        "<VERBSTUECK BELEGUNG=%d POS=%d SYSTEM=%d GESTRECKT=%.2f WIRKSAM=%.2f QFORM=\"%s\" "
        "DURCHM=%.3f DURCHM2=%.3f ISOLIERUNG=\"%s\" PWU=\"%s\" WA=%f KOND=\"%s\">",
        id1, id2, GetSysNr(), m_L.GetValue() + m_LSchacht.GetValue(), m_H.GetValue(),
        GetShapeName(qform).c_str(), qform > 0 ? m_Weite1.GetValue() : m_Dh.GetValue(), m_Weite2.GetValue(),
        m_Wdw.GetValue() > 0.0 ? "JA" : "NEIN", pwu ? "JA" : "NEIN",
        GetBauart() != 0 ? m_Wand.m_Schicht[0].m_Dicke.GetValue() : m_Wangendicke.GetValue(),
        kondensat ? "JA" : "NEIN");
}

// Appends this piece's element and then passes the same text on to the branch and the next module,
// so one call writes the tree from here on.
void CVerb::ExportTags(CString &text, int flag) {
    text += BuildVerbstueckTag();
    ExportWiderstandTags(text);
    CModul *branch = GetBranch();
    // The heat generator's resistances belong inside this piece's element, so they are written
    // before the closing tag. Its own tags follow after it.
    if (branch && std::strcmp(branch->ClassName(), "CWaerme") == 0)
        branch->ExportWiderstandTags(text);
    text += "</VERBSTUECK>";
    if (branch)
        branch->ExportTags(text, flag);
    if (CModul *next = GetNext())
        next->ExportTags(text, flag);
}

// ---------------------------------------------------------------- text import

bool CVerb::ImportFromText(const CString &path) {
    // The error_code form reports a missing file instead of throwing. Such a file, or one above
    // the size limit, is refused before a member has changed.
    std::error_code ec;
    const auto size = std::filesystem::file_size(std::filesystem::path(path.str()), ec);
    if (ec || size > kMaxImportBytes)
        return false;

    const char *const kSection = "Verbindungsstück-1";
    // A missing key reads as 0.0, and the number passes through Sane before it reaches a member.
    auto number = [&](const char *key) {
        double v = 0.0;
        COrvalinApp::ReadIniDouble(kSection, key, &v, path, 0.0);
        return Sane(v);
    };
    // A missing key gives an empty text. For the shape this matches none of the names below, so
    // shape and sizes then keep their former values.
    auto text = [&](const char *key) {
        CString v;
        COrvalinApp::ReadIniString(kSection, key, v, path, "");
        return v;
    };

    // 1. lengths
    m_L.SetValue(number("Länge"));
    m_H.SetValue(number("WirksameHöhe"));

    // 2. the sizes are typed in centimetres
    for (CWDouble *v : {&m_Dh, &m_Weite1, &m_Weite2})
        v->SetShownUnit(EH_CM);
    const CString form = text("Querschnittsform");
    const CString durchmesser = text("Durchmesser");
    // Round and square need one size, kept in m_Dh. The other two shapes use "Durchmesser" as
    // first side and "Breite" as second.
    if (form == "Rund" || form == "Quadratisch") {
        m_QForm.SetValue(form == "Quadratisch" ? QF_QUADRAT : QF_RUND);
        m_Dh.SetText(durchmesser);
    } else if (form == "Rechteckig" || form == "Oval") {
        m_QForm.SetValue(form == "Oval" ? QF_OVAL : QF_RECHTECK);
        m_Weite1.SetText(durchmesser);
        m_Weite2.SetText(text("Breite"));
    }

    // 3-6. the construction from the material code
    CString construction;
    // An unknown material is not an error here: the result goes on to SetImportedConstruction,
    // which receives both outcomes.
    const bool found = CSchorn::LookupImportMaterial(text("Material"), &construction);
    SetImportedConstruction(found, construction);

    // 7. bends: one fitting per key with its count
    AddImportedBends(kSection, path);

    // 8, 9.
    UpdateCrossSection(m_QForm.GetValue(), m_Dh, m_Weite1, m_Weite2, m_Wangendicke.GetValue(), m_A, m_U, m_Ua,
                       m_Dha);
    // The messages are collected but not shown; just the number of broken limits decides the
    // status.
    CString messages;
    SetOwnerStatus(CheckLimits(&messages, nullptr) ? VRQ_FEHLER : VRQ_OK);
    // True means that the file was read. Values out of range show in the status VRQ_FEHLER, not in
    // the result.
    return true;
}

// ---------------------------------------------------------------- take-over

void CVerb::TakeOverFromImport(const CVerb &source) {
    // 1, 2. the default constructions of the operating mode
    const CAufBauE *aufbau = AufBauE();
    // Positive-pressure operation selects kind 8; other modes, and a missing CAufBauE, select kind
    // 1.
    const int kind = aufbau && aufbau->m_Druck.GetValue() == 1 ? 8 : 1;
    CString construction;
    GetDefaultBauart(&construction, kind, false);
    SetInnerConstruction(construction);
    if (GetBauart() != 0) {
        CString shaft;
        GetDefaultBauart(&shaft, kind, true);
        // rs starts with the present roughness and is stored just when the layer accepted the
        // material. The two scratch values are dropped.
        double rs = m_RauigkeitSchacht.GetValue(), scratch1 = 0.0, scratch2 = 0.0;
        if (m_Wand.SetLayerMaterialByName(shaft, 4, &rs, &scratch1, &scratch2, 0))
            m_RauigkeitSchacht.SetValue(rs);
    }

    // 3. lengths and cross-section
    m_L.SetValue(Sane(source.m_L.GetValue()));
    m_H.SetValue(Sane(source.m_H.GetValue()));
    const int shape = source.m_QForm.GetValue();
    // A shape code outside QF_RUND to QF_OVAL becomes round, so the cross-section step below gets
    // a shape it knows.
    m_QForm.SetValue(shape >= QF_RUND && shape <= QF_OVAL ? shape : QF_RUND);
    m_Dh.SetValue(Sane(source.m_Dh.GetValue()));
    UpdateCrossSection(m_QForm.GetValue(), m_Dh, m_Weite1, m_Weite2, m_Wangendicke.GetValue(), m_A, m_U, m_Ua,
                       m_Dha);

    // 4. the first flue-gas fitting; a negative count of a damaged file is no fitting
    const CZetaEintrag &first = source.m_Zeta.Eintrag(0);
    // The source's type goes in unchanged, the angle through Sane.
    if (first.m_Anzahl.GetValue() > 0)
        m_Zeta.AddPresetFitting(first.m_nTyp, Sane(first.m_Winkel.GetValue()), 0, 1,
                                first.m_Anzahl.GetValue());

    // 5. a round shaft of 2.5 times the flue area, and the combustion-air fittings
    if (GetBauart() != 0) {
        constexpr double kPi = 3.141592654;
        const double a = m_A.GetValue();
        m_QFormSchacht.SetValue(QF_RUND);
        // An area that is zero, negative or not finite would give a useless root, so the shaft
        // sizes then stay as they are.
        if (std::isfinite(a) && a > 0.0) {
            // A flue of 0.2 diameter has about 0.0314 of area, so the shaft gets 0.0785 and a
            // diameter of about 0.316. The perimeter follows the rounded diameter, while the area
            // stays unrounded.
            m_ASchacht.SetValue(2.5 * a);
            // The diameter of a circle of that area.
            const double d = RoundTo(std::sqrt(4.0 * 2.5 * a / kPi), 1000.0);
            m_DhSchacht.SetValue(d);
            m_USchacht.SetValue(kPi * d);
        }
        UpdateShaftGeometry();
        // Unlike the flue-gas side, which takes over the first entry alone, the whole air list is
        // gone through.
        for (int i = 0; i < CZeta::kEintraege; ++i) {
            const CZetaEintrag &e = source.m_ZetaLuft.Eintrag(i);
            if (e.m_Anzahl.GetValue() > 0)
                m_ZetaLuft.AddPresetFitting(e.m_nTyp, Sane(e.m_Winkel.GetValue()), 0, 0xFFFF,
                                            e.m_Anzahl.GetValue());
        }
        // Two 90 degree fittings of type 6 come on top of the imported ones, even when the source
        // had none.
        m_ZetaLuft.AddPresetFitting(6, 90.0, 0, 1, 2);
    }

    // 6.
    CString messages;
    SetOwnerStatus(CheckLimits(&messages, nullptr) ? VRQ_FEHLER : VRQ_OK);
}
