#include "sketch/SketchDocument.h"

#include <algorithm>

#include "document/COrvalinDoc.h"

namespace {

int QueryInt(COrvalinDoc &doc, int code, CDocInfoArg b = {}) {
    return doc.QueryDocInfo(code, b, nullptr).AsInt();
}

} // namespace

CSketchDoc SketchDocFromDocument(COrvalinDoc &doc) {
    CSketchDoc d;
    CAufBauE &a = doc.AufBauE();
    d.hosenstueck = a.m_Hosenstueck.GetValue();
    d.nebenluft = a.m_Nebenluft.GetValue();
    d.nebenluftOrt = a.m_NebenluftOrt.GetValue();
    d.absSchorn = a.m_AbsSchorn.GetValue();
    d.aufsatz = a.m_Aufsatz.GetValue();
    d.wtPosition = a.m_WTauscher.GetValue();
    d.fuelKind = a.m_ArtFeuerstaette.GetValue();
    d.option4 = a.GetOption4();
    d.configValue = static_cast<unsigned>(a.m_Config.GetValue());
    d.hasAbluft = a.m_AbgasAbluft.GetValue() != 0;
    if (const double *angle = doc.QueryDocInfo(44, {}, nullptr).AsDoublePtr())
        d.verbAngle = *angle;
    d.verbConstruction = QueryInt(doc, 45) != 0;
    d.kopfKind = QueryInt(doc, 14);
    d.fanOn = QueryInt(doc, 50) != 0;
    d.pFan = &doc.Sauger();
    for (int i = 0; i < doc.Schorn().GetSize(); ++i) {
        CSchorn *s = doc.Schorn().GetAt(i);
        if (!s)
            continue;
        CSketchSection sec;
        sec.outdoorPercent = s->m_AnteilFrei.GetValue();
        sec.valid = s->GetOwnerStatus() == VRQ_OK;
        sec.hasWall = s->HasWangendicke();
        sec.hasConstruction = s->GetBauart() != 0;
        sec.hasBend = s->m_Zeta.HasBendFrom(i == 0 ? 1 : 0);
        const CZetaEintrag &first = s->m_Zeta.Eintrag(0);
        sec.entryFittingKind = first.m_nTyp == 1 || first.m_nTyp == 2 ? first.m_nTyp : 0;
        sec.firstFittingAngle = static_cast<int>(first.m_Winkel.GetValue());
        d.sections.push_back(sec);
    }
    // multiple occupancy
    d.multi = QueryInt(doc, 2) != 0;
    const int levels = std::min<int>(a.m_AnzBelegungen.GetValue(), static_cast<int>(a.m_BelegAnzahl.size()));
    for (int j = 0; j < levels; ++j) {
        d.perLevel.push_back(a.m_BelegAnzahl[static_cast<size_t>(j)].GetValue());
        d.joining.push_back(QueryInt(doc, 39, CDocInfoArg(j)));
    }
    d.headValue = QueryInt(doc, 14);
    d.anzSchornMulti = QueryInt(doc, 32);
    d.aufsatzMulti = QueryInt(doc, 33) != 0;
    d.allMet = QueryInt(doc, 36) != 0;
    // the fan vouches for a shared chimney only where the run with it solved every case
    d.hasFan = QueryInt(doc, 50) != 0 && (!d.multi || doc.EveryCaseSolvedMF());
    d.overpressure = QueryInt(doc, 72) != 0;
    d.occupancyTableFilled = QueryInt(doc, 92) != 0;
    COrvalinDoc *pDoc = &doc;
    d.text = [pDoc](int code, int level, int number) -> CString {
        const CString *t = pDoc->QueryDocInfo(code, CDocInfoArg(level, number), nullptr).AsText();
        return t ? *t : CString();
    };
    return d;
}
