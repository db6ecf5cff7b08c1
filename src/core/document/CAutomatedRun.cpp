#include "document/CAutomatedRun.h"

#include <unistd.h>

#include <cstdio>

#include "document/CBatchRequest.h"
#include "document/CHostModule.h"
#include "document/COrvalinDoc.h"
#include "document/CTextImport.h"
#include "document/CWebShopImport.h"
#include "platform/ext/ExternalProgram.h"
#include "settings/ProgramFolders.h"
#include "values/CBrstTable.h"
#include "values/CDatenbank.h"
#include "values/CWaermeDBTable.h"
#include "values/NumericFunctions.h"
#include "values/ProgramGlobals.h"

namespace orv::autorun {

namespace {
Calculator g_calc = nullptr;

// The offer program beside this program, found whatever the case of its name.
std::string OfferProgramName(const std::string &folder) {
    const CString path = FindFileNoCase(CString((folder + "/KVR").c_str()));
    const std::string p = path.c_str();
    const auto slash = p.rfind('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

// The tables of the run and the fuels of conventional appliances, as every new project has.
bool OpenTables(std::FILE *log) {
    theDatenbank.OpenAll();
    if (theDatenbank.HasError()) {
        std::fprintf(log, "orvalin: Datenbank nicht lesbar\n");
        return false;
    }
    if (theDatenbank.BRST)
        theDatenbank.BRST->LoadFuelTable(0);
    return true;
}

// The heat generator of a number of the heat-generator table.
bool LookupWaerme(CWaerme &w, long wrznr) {
    CWaermeDBTable *t = theDatenbank.WAERMEDB.get();
    if (!t || !t->IsOpen())
        return false;
    if (t->SetQuery(Cond4::number("WRZNR", Cond4::Eq, static_cast<double>(wrznr))) != 0)
        return false;
    if (t->Relation().top() != r4success)
        return false;
    w.ReadFromWaermeDB(*t);
    return true;
}
} // namespace

void SetCalculator(Calculator calc) {
    g_calc = calc;
}
Calculator GetCalculator() {
    return g_calc;
}

int RunQuelmar(const CStartRequest &req, const std::string &programFolder, std::FILE *log) {
    if (req.m_strIn.IsEmpty()) {
        std::fprintf(log, "orvalin: keine Anfragedatei (IN) angegeben\n");
        return 2;
    }
    // The answer file is made anew: it must never replace the request.
    if (orv::ext::SameFile(req.m_strIn.str(), req.m_strOut.str())) {
        std::fprintf(log, "orvalin: Antwortdatei (OUT) und Anfragedatei (IN) sind dieselbe Datei: \"%s\"\n",
                     req.m_strOut.c_str());
        return 2;
    }
    CBatchRequest batch(req.m_strIn, req.m_strOut, req.m_nDebug);
    CString shown, problem;
    if (!batch.ReadRequest(&shown, &problem)) {
        std::fprintf(log, "orvalin: %s\n", problem.c_str());
        return 2;
    }
    if (req.m_nDebug)
        std::fprintf(log, "%s\n%s", req.m_strIn.c_str(), shown.c_str());

    if (!OpenTables(log))
        return 2;
    // The batch mode's own limits (stretched lengths, velocity at the outlet) hold for the
    // whole run, set-up and limit checks included.
    struct CModeScope {
        int saved = g_QuelmarModus;
        CModeScope() { g_QuelmarModus = 1; }
        ~CModeScope() { g_QuelmarModus = saved; }
    } mode;
    COrvalinDoc doc;
    COrvalinDoc::CScope scope(doc);
    // Warnings go to the answer file; one that cannot be written is said here.
    const auto warn = [&](const CString &text) {
        std::fprintf(log, "%s", text.c_str());
        if (text.GetLength() && text[text.GetLength() - 1] != '\n')
            std::fprintf(log, "\n");
        if (batch.Warn(text, &problem))
            return 1;
        std::fprintf(log, "orvalin: %s\n", problem.c_str());
        return 2;
    };
    const CString messages = batch.SetUpProject(doc);
    if (!messages.IsEmpty())
        return warn(messages);
    if (!g_calc)
        return warn("Berechnung nicht verfügbar.");
    // The passes: at most four calculations by the pass rule.
    for (int i = 0; i < 8; ++i) {
        g_calc(doc);
        if (req.m_nDebug)
            std::fprintf(log, "Berechnung durchgeführt\n");
        if (!batch.NextPass(doc, doc.SKopf().AllConditionsMet() != 0))
            break;
    }
    // The offer program only from a program folder known for sure.
    const std::string kvrFolder = IsProgramFolderCertain() ? programFolder : std::string();
    const int rc =
        batch.WriteBatchResults(batch.CurrentSolution(doc), kvrFolder, OfferProgramName(programFolder),
                                req.m_Arguments, req.m_strCallerFolder, &problem);
    if (rc == 2)
        std::fprintf(log, "orvalin: %s\n", problem.c_str());
    return rc;
}

int RunTolvek(const CStartRequest &req, std::FILE *log) {
    if (req.m_strDatenpfad.IsEmpty()) {
        std::fprintf(log, "orvalin: DATENPFAD fehlt\n");
        return 2;
    }
    if (!OpenTables(log))
        return 2;
    // The online-service mode: the host module's call sites serve a module that an installation
    // has loaded; the program itself never loads one, so the project comes from the text file.
    CHostModule &host = CHostModule::Instance();
    struct COnlineScope {
        CHostModule &host;
        ~COnlineScope() { host.SetOnlineService(false); }
    } online{host};
    host.SetOnlineService(true, req.m_nAbgasanlagenId, req.m_nBerechnungId);
    COrvalinDoc doc;
    COrvalinDoc::CScope scope(doc);
    CString path, problem;
    try {
        if (!doc.ImportTolvekProject(req.m_strDatenpfad, &path, &problem)) {
            std::fprintf(log, "orvalin: %s\n", problem.c_str());
            return 2;
        }
    } catch (const CException &) {
        std::fprintf(log, "orvalin: gespeicherte Berechnung des Host-Moduls nicht lesbar\n");
        return 2;
    }
    if (g_calc)
        g_calc(doc);
    const bool calculated = doc.IsCalculated();
    // The project is kept before its input goes: handed back to the host that gave it, or
    // saved under the announced path (atomically; the save removes the input file).
    if (host.IsLoaded() && doc.HandOverToHost(false)) {
        if (!doc.GetImportSource().IsEmpty())
            std::remove(doc.GetImportSource().c_str());
        std::fprintf(log, "orvalin: Projekt an das Host-Modul übergeben\n");
    } else {
        if (path.IsEmpty())
            path = orv::textimport::OnlineProjectPath(doc);
        if (!doc.DoSave(path)) {
            std::fprintf(log, "orvalin: Projekt %s nicht gespeichert; die Eingabe bleibt erhalten\n",
                         path.c_str());
            return 2;
        }
        std::fprintf(log, "orvalin: Projekt %s übernommen\n", path.c_str());
    }
    if (!calculated) {
        std::fprintf(log, "orvalin: Projekt nicht berechnet (Eingaben prüfen)\n");
        return 1;
    }
    return 0;
}

int RunTarkelo(const CStartRequest &req, const std::string &programFolder, std::FILE *log) {
    const std::string id = req.m_strProjekt.c_str();
    if (!orv::ext::IsPlainId(id)) {
        std::fprintf(log, "orvalin: Projekt-ID \"%s\" ist keine einfache Kennung\n", id.c_str());
        return 2;
    }
    // A plugin is loaded only from the program's own folder, never from one that only might be.
    if (!IsProgramFolderCertain()) {
        std::fprintf(log,
                     "orvalin: Programmordner nicht sicher bekannt; das Webshop-Modul wird nicht geladen\n");
        return 3;
    }
    CWebShopImport shop;
    std::string error;
    if (!shop.Load(orv::ext::PluginFolder(programFolder), &error)) {
        std::fprintf(log, "orvalin: Webshop-Modul nicht vorhanden (%s)\n", error.c_str());
        return 3;
    }
    if (!OpenTables(log))
        return 2;
    CWebShopImport::SetWaermeLookup(&LookupWaerme);
    COrvalinDoc doc;
    COrvalinDoc::CScope scope(doc);
    if (!shop.Import(doc, id, log))
        return 1;
    if (!g_calc) {
        shop.WriteErgebnis(id, "00", "Berechnung nicht verfügbar.");
        std::fprintf(log, "orvalin: Berechnung nicht verfügbar.\n");
        return 1;
    }
    g_calc(doc);
    shop.HandOver(doc, id, programFolder);
    return 0;
}

} // namespace orv::autorun
