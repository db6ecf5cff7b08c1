// The heat generator in the exchange text: its WRZ tag and its fittings. The fittings are
// written by the connecting piece inside its element; the appliance ends the walk.

#include "appliances/CWaerme.h"
#include "model/CrossSection.h"
#include "values/TagText.h"

void CWaerme::ExportTags(CString &text, int) {
    const int qform = m_QForm.GetValue();
    // DURCHM carries m_L1 for a shape code above 0 and otherwise the diameter m_Dhw, while DURCHM2
    // is written from m_L2 in either case. Arguments must keep the order and type of the
    // placeholders. The c_str() pointers of the temporary strings stay valid because the
    // temporaries live until the end of the full statement.
    text += CString::Formatted(
        "<WRZ BELEGUNG=%d POS=%d QFORM=\"%s\" DURCHM=%.3f DURCHM2=%.3f TYP=\"%s\" HERSTELL=\"%s\" "
        "BRENNSTOFF=\"%s\" BAUJAHR=\"%s\" FEUERRAUM=%.4f NENNWL=%.1f PWU=\"%s\" TW=%.1f>",
        GetId1(), GetId2(), GetShapeName(qform).c_str(), qform > 0 ? m_L1.GetValue() : m_Dhw.GetValue(),
        m_L2.GetValue(), EscapeTagValue(m_Typ.GetValue()).c_str(),
        EscapeTagValue(m_Hersteller.GetValue()).c_str(), EscapeTagValue(GetBrennstoffText()).c_str(),
        EscapeTagValue(m_Baujahr.GetValue()).c_str(), m_FeuA.GetValue(), m_Qn.GetValue(),
        m_PwuFlag ? "JA" : "NEIN", m_Tw.GetValue());
}

void CWaerme::ExportWiderstandTags(CString &text) {
    for (int i = 0; i < CZeta::kEintraege; ++i) {
        const CZetaEintrag &e = m_Zeta.Eintrag(i);
        const int count = e.m_Anzahl.GetValue();
        if (count == 0)
            continue;
        const int type = e.m_nTyp;
        const double angle = e.m_Winkel.GetValue();
        // A null typ marks the types without an angle: 15 to 18 are written as UEBERG, and the
        // rest, such as 13, as UNBEKANNT with their own text.
        const char *typ = nullptr;
        if (type == 1 || type == 2)
            typ = "KNICK";
        else if (type >= 3 && type <= 11)
            typ = "BOGEN";
        else if (type == 12)
            typ = "ABZWEIGE";
        else if (type == 14)
            typ = "HOSE";
        // Each fitting is one tag, started here and completed by exactly one of the branches. Two
        // pieces of type 5 with 45 degrees give ANZAHL=2 TYP="BOGEN" WINKEL=45.0.
        text += "<WIDERSTAND ";
        if (typ)
            text += CString::Formatted("ANZAHL=%d TYP=\"%s\" BEZEICHNUNG=\"\" WINKEL=%.1f DURCHM=0>", count,
                                       typ, angle);
        else if (type >= 15 && type <= 18)
            text += CString::Formatted("ANZAHL=%d TYP=\"UEBERG\" BEZEICHNUNG=\"\" WINKEL=0 DURCHM=0>", count);
        else
            text += CString::Formatted("ANZAHL=%d TYP=\"UNBEKANNT\" BEZEICHNUNG=\"%s\" WINKEL=0 DURCHM=0>",
                                       count, EscapeTagValue(e.m_Text.GetValue()).c_str());
    }
}
