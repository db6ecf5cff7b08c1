// The variables of the project report: every value is a text the program formats, in the
// unit the user chose for it; names that the tables of a layout may use, whether or not the
// shipped layouts show them.

#include <QImage>

#include "document/COrvalinDoc.h"
#include "print/COrvPrint.h"
#include "print/PrintSupport.h"
#include "resources/StringTable.h"
#include "settings/AppGlobals.h"
#include "settings/COrvalinApp.h"
#include "settings/ProgramFolders.h"
#include "settings/ProgramVersion.h"
#include "values/CDatenbank.h"
#include "values/CPlzOrtTable.h"

namespace {

CString OrDash(const CString &t) {
    return t.IsEmpty() ? CString("-") : t;
}

CString TrimLeft(CString t) {
    t.TrimLeft();
    return t;
}

// A value as the report's running text shows it: the listing text without the blanks that
// keep a listing's columns aligned ("0.13 m", not "0.13   m").
CString ReportNumber(const CWDouble &v) {
    CString t = v.GetTrimmedText(false);
    t.TrimRight();
    return t;
}

CString ValueAndUnit(const CWDouble &v) {
    return v.GetText() + " " + v.GetUnitText();
}

// The size of heat generator 1 as label and value: the fire-chamber opening of an open
// fireplace, else the flow or the output the appliance is given by.
void WrzGroesse(const CWaerme &w, bool offenerKamin, CString &label, CString &value) {
    if (offenerKamin) {
        label = LoadStringId(10362);
        value = w.m_FeuBr.GetText() + " x " + w.m_FeuH.GetText() + " " + w.m_FeuH.GetUnitText();
        return;
    }
    const unsigned id = w.m_VolFlag == 1 ? 10345 : w.m_VolFlag == 2 ? 10585 : 10342;
    label = "- " + LoadStringId(id) + " :";
    value = ValueAndUnit(w.m_VolFlag == 1 || w.m_VolFlag == 2 ? w.m_Vol : w.m_Qn);
}

} // namespace

CString COrvPrint::GetFormText(int shape) {
    return shape >= 0 && shape <= 3 ? LoadStringId(196u + static_cast<unsigned>(shape)) : CString();
}

CString COrvPrint::FormatQuerschnitt(CRohr &r) {
    const int shape = r.m_QForm.GetValue();
    switch (shape) {
    case 0:
    case 1:
        return ReportNumber(r.m_Dh) + " " + r.m_Dh.GetUnitText() + " (" + GetFormText(shape) + ")";
    case 2:
    case 3:
        return ReportNumber(r.m_Weite1) + " * " + ReportNumber(r.m_Weite2) + " " + r.m_Weite1.GetUnitText() +
               " (" + GetFormText(shape) + ")";
    default:
        return CString();
    }
}

void COrvPrint::ReplaceTextMacros(CString &text, COrvalinDoc &doc) {
    orvprint::ReplaceTextMacros(text, doc.Projekt(), true);
}

void COrvPrint::DefineVariables(COrvalinDoc &doc) {
    orvprint::DefineProjectVariables(*m_pJob, doc, false);
}

namespace {

// The user, the program and the site's gas supplier with its logo.
void DefineUserVariables(CReportJob &job, COrvalinDoc &doc, bool surfaceTemperature) {
    static const char *const kAnw[] = {"AnwName1", "AnwName2", "AnwName3", "AnwStr", "AnwPLZOrt",
                                       "AnwTel",   "AnwFax",   "AnwHandy", "eMail",  "WWW"};
    for (int i = 0; i < ANW_ANZAHL; ++i)
        job.DefineVariable(kAnw[i], theAnwender[i]);
    job.DefineVariable("Version", CString(kProgramVersion));
    // the program's name as the title of a letter writes it
    CString prog = orvprint::ApplicationName();
    if (!prog.IsEmpty())
        prog = prog.Left(1).MakeUpper() + prog.Mid(1);
    job.DefineVariable("Prog", prog);
    // the site's gas supplier and its logo: a plain file name inside the database's JPG
    // folder, else none
    QImage logo;
    CString supplier;
    if (theDatenbank.PLZORT && theDatenbank.PLZORT->IsOpen()) {
        CString file;
        theDatenbank.PLZORT->GetGasSupplier(doc.GetWert82(), &file, &supplier);
        file.Trim();
        if (!file.IsEmpty() && file.Find('/') < 0 && file.Find('\\') < 0 && file != "." && file != "..") {
            const CString folder = GetDatabaseFolder(nullptr);
            logo.load(QString::fromStdString((folder + BackslashIfMissing(folder) + "JPG/" + file).str()));
        }
    }
    if (!surfaceTemperature) {
        job.DefineVariable("GasLogo", CReportValue::Bitmap(logo));
        job.DefineVariable("GasLieferant", supplier);
    }
}

// The project, its recipient and site, and the print flags.
void DefineRecipientVariables(CReportJob &job, COrvalinDoc &doc, bool surfaceTemperature) {
    const CProjekt &p = doc.Projekt();
    job.DefineVariable("PrNr", p.m_Nummer.GetValue());
    job.DefineVariable("Bearbeiter", p.m_Bearbeiter.GetValue());
    job.DefineVariable("Datum", p.m_Datum.GetValue());
    job.DefineVariable("EmpName1", p.m_EName1.GetValue());
    job.DefineVariable("EmpName2", p.m_EName2.GetValue());
    const CString anrede = p.m_Anrede.GetValue();
    job.DefineVariable("EmpAnsprech", TrimLeft(anrede == "-" ? p.m_EAnsprech.GetValue()
                                                             : anrede + " " + p.m_EAnsprech.GetValue()));
    job.DefineVariable("EmpStr", p.m_EStrasse.GetValue());
    job.DefineVariable("EmpTel", p.m_ETel.GetValue());
    job.DefineVariable("EmpFax", p.m_EFax.GetValue());
    CString telFax;
    if (!p.m_ETel.GetValue().IsEmpty())
        telFax = "Kundentelefon : " + p.m_ETel.GetValue();
    if (!p.m_EFax.GetValue().IsEmpty())
        telFax += (telFax.IsEmpty() ? CString() : CString(" ")) + "Kundenfax : " + p.m_EFax.GetValue();
    job.DefineVariable("EmpTelFaxf", telFax);
    job.DefineVariable("EmpEMail", p.m_EEmail.GetValue());
    job.DefineVariable("EmpURL", p.m_EZusatz.GetValue());
    job.DefineVariable("EmpHandy", p.m_EHandy.GetValue());
    job.DefineVariable("EmpPLZOrt", p.m_EPlz.GetValue() + " " + p.m_EOrt.GetValue());
    job.DefineVariable("StoName1", p.m_SName1.GetValue());
    job.DefineVariable("StoName2", p.m_SName2.GetValue());
    job.DefineVariable("StoStr", p.m_SStrasse.GetValue());
    job.DefineVariable("StoPLZOrt", p.m_SPlz.GetValue() + " " + p.m_SOrt.GetValue());
    job.DefineVariable("Kopfdruck", CReportValue::Flag(theApp.GetProfileInt("LuL", "Kopfdruck", 1) != 0));
    job.DefineVariable("Absenderdruck",
                       CReportValue::Flag(theApp.GetProfileInt("LuL", "Absenderdruck", 1) != 0));
    if (!surfaceTemperature) {
        CString remark = doc.GetBemerkung();
        COrvPrint::ReplaceTextMacros(remark, doc);
        job.DefineVariable("Bemerkung", CReportValue::RichText(orvprint::RemarkForReport(remark)));
    }
}

// The chimney's top part and the cross-sections of the connecting pieces and chimney sections.
void DefineCrossSectionVariables(CReportJob &job, COrvalinDoc &doc, bool surfaceTemperature) {
    const CAufBauE &a = doc.AufBauE();
    const int hosen = a.m_Hosenstueck.GetValue();
    CString aHerst, aBauart, aQuer;
    for (int i = 0; i < doc.Schorn().GetSize(); ++i) {
        CSchorn *s = doc.Schorn().GetAtOrNull(i);
        if (!s || !s->m_IstAufsatz)
            continue;
        aHerst = !surfaceTemperature && theApp.GetProfileInt("LuL", "PrintHrstSchorn", 1) == 0
                     ? CString("-")
                     : OrDash(s->GetManufacturerName());
        aBauart = OrDash(s->ConstructionText());
        aQuer = COrvPrint::FormatQuerschnitt(*s);
        break;
    }
    job.DefineVariable("AufSatzHerst", aHerst);
    job.DefineVariable("AufSatzBauart", aBauart);
    job.DefineVariable("AufSatzQuerS", aQuer);
    // the connecting pieces in order; a Y-piece in the connecting piece doubles the later ones
    CString querVerb;
    for (int i = 0; i < doc.Verb().GetSize(); ++i) {
        CVerb *v = doc.Verb().GetAtOrNull(i);
        if (!v)
            continue;
        if (i > 0)
            querVerb += "/";
        if (i > 0 && hosen == 1)
            querVerb += "2 x ";
        querVerb += COrvPrint::FormatQuerschnitt(*v);
    }
    job.DefineVariable("QuerVerb", doc.Verb().GetSize() == 0 ? CString("-") : querVerb);
    CString querSchorn;
    bool first = true;
    const bool hosenImSchorn = hosen != 0 && hosen != 1;
    const bool hosenLage = a.m_HosenEinsatz.GetValue() != 0;
    for (int i = 0; i < doc.Schorn().GetSize(); ++i) {
        CSchorn *s = doc.Schorn().GetAtOrNull(i);
        if (!s || s->m_IstAufsatz)
            continue;
        if (i > 0)
            querSchorn += "/";
        if (hosenImSchorn) {
            if (first && hosenLage)
                querSchorn += "2 x ";
            else if (!first && !hosenLage)
                querSchorn += " 2 x ";
        }
        querSchorn += COrvPrint::FormatQuerschnitt(*s);
        first = false;
    }
    if (hosen == 1)
        querSchorn = "2 x " + querSchorn;
    job.DefineVariable("QuerSchorn", querSchorn);
    job.DefineVariable("MitSauger", CReportValue::Flag(doc.Sauger().m_Merker1 != 0));
    if (!surfaceTemperature)
        job.DefineVariable("MitSauger18160",
                           CReportValue::Flag(doc.Sauger().m_Merker2 != 0 && doc.Sauger().m_Merker1 == 0));
}

} // namespace

void orvprint::DefineProjectVariables(CReportJob &job, COrvalinDoc &doc, bool surfaceTemperature) {
    job.ClearVariables();
    DefineUserVariables(job, doc, surfaceTemperature);
    DefineRecipientVariables(job, doc, surfaceTemperature);

    // the installation
    const CAufBauE &a = doc.AufBauE();
    const bool offenerKamin = a.m_ArtFeuerstaette.GetValue() == 1;
    job.DefineVariable("Flag_OffKam", CReportValue::Flag(offenerKamin));
    CString label, value;
    if (const CWaerme *w = doc.Waerme().GetAtOrNull(0))
        WrzGroesse(*w, offenerKamin, label, value);
    job.DefineVariable("WrzGroesse", label);
    job.DefineVariable("WrzGroesseE", value);
    if (!surfaceTemperature)
        job.DefineVariable("PzminFlag", CReportValue::Flag(false));
    bool normKonform = true;
    if (doc.IsMehrfach())
        for (int i = 0; i < doc.Waerme().GetSize(); ++i)
            if (const CWaerme *w = doc.Waerme().GetAtOrNull(i); w && !w->IsUnterdruck())
                normKonform = false;
    if (!surfaceTemperature)
        job.DefineVariable("NormKonform", CReportValue::Flag(normKonform));
    job.DefineVariable("Anordnung", doc.GetAbgasanlageText(1));
    job.DefineVariable("Verlauf", doc.GetAbgasanlageText(2));
    if (!surfaceTemperature)
        job.DefineVariable("Abgasleitung", CReportValue::Flag(a.m_Druck.GetValue() == 1));
    job.DefineVariable("AnordValue", CReportValue::Number(a.m_Anordnung.GetText()));
    job.DefineVariable("VerlaufValue", CReportValue::Number(a.m_Lage.GetText()));
    job.DefineVariable("Sanierung", CReportValue{ReportValueType::Flag, a.m_Sanierung.GetText(), {}, {}});
    const int hosen = a.m_Hosenstueck.GetValue();
    job.DefineVariable("HosenSt", CReportValue::Flag(hosen != 0));
    job.DefineVariable("HosenStOrt", hosen == 0   ? CString()
                                     : hosen == 1 ? CString("im Verbindungsstück")
                                                  : CString("im Schornstein"));
    job.DefineVariable("PrgModus", LoadStringId(doc.GetTuev() != 0 ? 1046 : 1047));
    job.DefineVariable("Aufsatz", CReportValue::Flag(a.m_Aufsatz.GetValue() != 0));
    DefineCrossSectionVariables(job, doc, surfaceTemperature);
}

void COrvPrint::DefineResultVariables(COrvalinDoc &doc) {
    if (!doc.IsCalculated())
        return;
    CReportJob &job = *m_pJob;
    job.DefineVariable("FunktionOK", CReportValue::Flag(doc.SKopf().AllConditionsMet() != 0));
    int it = 0;
    CString value, name;
    for (int guard = 0; guard < 100 && doc.SKopf().DefineReportVariables(&it, &value, &name); ++guard) {
        if (name != "FunktionOK")
            job.DefineVariable(name, value);
    }
}

void COrvPrint::DefineNebenLuftVariables(COrvalinDoc &doc) {
    CReportJob &job = *m_pJob;
    const CAufBauE &a = doc.AufBauE();
    const CNebenLuft &n = doc.NebenLuft();
    const int on = a.m_Nebenluft.GetValue();
    job.DefineVariable("NLV_vorhanden", CReportValue::Flag(on != 0));
    const CString herst = n.m_Hersteller.GetValue();
    job.DefineVariable("NLV_Hrst", herst == LoadStringId(10696) ? n.m_Typ.GetValue()
                                                                : herst + " - " + n.m_Typ.GetValue());
    static const char *const kNames[] = {
        "NLV_Ort",  "NLV_Grp",   "NLV_PLEr", "NLV_m",     "NLV_a0",          "NLV_T",      "NLV_Tb",
        "NLV_m_tl", "NLV_a0_tl", "NLV_T_tl", "NLV_Tb_tl", "NLV_Einstellung", "NLV_Hinweis"};
    for (const char *name : kNames)
        job.DefineVariable(name, CString());
    if (on == 0)
        return;
    job.DefineVariable(
        "NLV_Ort",
        LoadStringId(254u + static_cast<unsigned>(std::clamp<int>(a.m_NebenluftOrt.GetValue(), 0, 6))));
    job.DefineVariable("NLV_Grp", CString::Formatted("%ld", static_cast<long>(n.m_NLGruppe.GetValue()) + 1));
    job.DefineVariable("NLV_PLEr", n.m_a0.GetTrimmedText(false));
    // the setting the verdict holds for, and that the device is to be set to it where that is
    // above its minimum
    if (n.IsAktiv()) {
        job.DefineVariable("NLV_Einstellung", ", " + n.GetEinstellText());
        job.DefineVariable("NLV_Hinweis", n.GetEinstellHinweis());
    }
    // a load value of exactly 0 is a dash in its column
    auto text = [](const CWDouble &v) {
        return v.GetValue() == 0.0 ? CString("-     ") : v.GetTrimmedText(false);
    };
    for (int load = 1; load >= 0; --load) {
        CWDouble a0, m, t, tb;
        n.GetLoadCaseValues(load, a0, m, t, tb);
        const char *suffix = load == 1 ? "" : "_tl";
        job.DefineVariable(CString("NLV_m") + suffix, text(m));
        job.DefineVariable(CString("NLV_a0") + suffix, text(a0));
        job.DefineVariable(CString("NLV_T") + suffix, text(t));
        job.DefineVariable(CString("NLV_Tb") + suffix, text(tb));
    }
}

void COrvPrint::DefineWaermeVariables(COrvalinDoc &doc) {
    CReportJob &job = *m_pJob;
    static const char *const kTexts[] = {"Hersteller_1", "Typ_1", "Baujahr_1", "Brennstoff_1", "FeuerOeff",
                                         "Feu_EinH_1",   "Qn_1",  "Q_EinH_1",  "WrzBezArt",    "WrzWertArt"};
    static const char *const kFlags[] = {"Teillast_1", "Flag_VOL_1", "Flag_Qf_1", "Flag_O2_1", "Flag_PWU_1"};
    const CWaerme *w = doc.Waerme().GetAtOrNull(0);
    if (!w) {
        // without a heat generator every one of its variables is defined, and empty
        for (const char *name : kTexts)
            job.DefineVariable(name, CString());
        for (const char *name : kFlags)
            job.DefineVariable(name, CReportValue{ReportValueType::Flag, CString(), {}, {}});
        return;
    }
    const CWaerme &x = *w;
    const int flags[] = {x.m_Teillast.GetValue(), x.m_VolFlag, x.m_QfFlag, x.m_VolO2, x.m_PwuFlag};
    for (int i = 0; i < 5; ++i)
        job.DefineVariable(kFlags[i],
                           CReportValue{ReportValueType::Flag, CString::Formatted("%d", flags[i]), {}, {}});
    job.DefineVariable("Hersteller_1", OrDash(x.m_Hersteller.GetValue()));
    job.DefineVariable("Typ_1", OrDash(x.m_Typ.GetValue()));
    job.DefineVariable("Baujahr_1", OrDash(x.m_Baujahr.GetValue()));
    job.DefineVariable("Brennstoff_1", x.GetBrennstoffText());
    const CString opening = ReportNumber(x.m_FeuBr) + " x " + ReportNumber(x.m_FeuH);
    job.DefineVariable("FeuerOeff", opening);
    job.DefineVariable("Feu_EinH_1", x.m_FeuH.GetUnitText());
    job.DefineVariable("Qn_1", ReportNumber(x.m_Qn));
    job.DefineVariable("Q_EinH_1", x.m_Qn.GetUnitText());
    CString bez, wert;
    if (doc.AufBauE().m_ArtFeuerstaette.GetValue() == 1) {
        bez = LoadStringId(10362);
        wert = opening + " " + x.m_FeuBr.GetUnitText();
    } else if (x.m_VolFlag != 0) {
        bez = LoadStringId(10345) + " :";
        wert = ReportNumber(x.m_Vol) + " " + x.m_Vol.GetUnitText();
    } else {
        bez = LoadStringId(10342) + " :";
        wert = ReportNumber(x.m_Qn) + " " + x.m_Qn.GetUnitText();
    }
    job.DefineVariable("WrzBezArt", bez);
    job.DefineVariable("WrzWertArt", wert);
}
