// The batch request's answers: result lines, warnings, the pass rule and the offer program.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "DocumentTestSupport.h"
#include "components/CSchorn.h"
#include "components/CVerb.h"
#include "document/CBatchRequest.h"
#include "model/CZeta.h"
#include "platform/mfc/FaultInjection.h"
#include "support/ShippedData.h"
#include "support/TestSupport.h"
#include "values/CDatenbank.h"

using namespace orvtest;

namespace {
CBatchSolution Solution(double d) {
    CBatchSolution s;
    s.valid = true;
    s.verbTemp = 190.25;
    s.dDhcalc = d;
    s.dDicke = 0.004;
    s.sDha = d + 0.001;
    s.sH = 8.0;
    return s;
}
} // namespace

TEST(CBatchRequestTest, WarningsReplaceTheAnswerFileWhole) {
    TempDir dir;
    const std::string out = (dir.path() / "out.txt").string();
    WriteText(out, "old answer that is longer than the new one\r\n");
    ASSERT_TRUE(
        CBatchRequest::WriteBatchWarnings(out.c_str(), "erste\tZeile\r\nzweite Zeile\r\nÄnderung nötig"));
    // Three lines, tabs as blanks, the closing line without line end, in the disk code page.
    EXPECT_EQ("*\tWARNING\terste Zeile\r\n*\tWARNING\tzweite Zeile\r\n*\tWARNING\t\xC4nderung n\xF6tig\r\n"
              "i\tlieferbar\t0",
              ReadText(out));
    // A folder that does not exist: nothing written, nothing left behind.
    EXPECT_FALSE(CBatchRequest::WriteBatchWarnings((dir.path() / "fehlt" / "out.txt").string().c_str(), "x"));
}

TEST(CBatchRequestTest, AFailedWarningWriteLeavesTheOldAnswer) {
    TempDir dir;
    const std::string out = (dir.path() / "out.txt").string();
    const std::string old = "old answer\r\n";
    WriteText(out, old);
    orv::fio::FaultPlan write, sync, rename;
    write.failWrite = 1;
    sync.failSync = 1;
    rename.failRename = 1;
    for (const orv::fio::FaultPlan &plan : {write, sync, rename}) {
        orv::fio::CScopedFaults faults(plan);
        EXPECT_FALSE(CBatchRequest::WriteBatchWarnings(out.c_str(), "neue Warnung"));
        EXPECT_EQ(ReadText(out), old);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
            << "no temporary file";
    }
    EXPECT_TRUE(CBatchRequest::WriteBatchWarnings(out.c_str(), "neue Warnung"));
    EXPECT_NE(ReadText(out), old);
}

TEST(CBatchRequestTest, PassRuleTriesBothCandidates) {
    COfferRequest r;
    r.m_bKand1 = 1;
    // pass 0 met: swap to candidate 2
    EXPECT_EQ(1, CBatchRequest::PassStep(r, true, false));
    EXPECT_EQ(1, r.m_nPass);
    EXPECT_EQ(0, r.m_bKand1);
    // pass 1 missed: optimise
    EXPECT_EQ(2, CBatchRequest::PassStep(r, false, false));
    EXPECT_EQ(2, r.m_nPass);
    // pass 2 met: swap back
    EXPECT_EQ(1, CBatchRequest::PassStep(r, true, true));
    EXPECT_EQ(3, r.m_nPass);
    EXPECT_EQ(1, r.m_bKand1);
    // pass 3: the end, met or not
    EXPECT_EQ(0, CBatchRequest::PassStep(r, false, false));

    // A first pass that misses gets one optimised pass; with the optimisation on it ends.
    COfferRequest f;
    EXPECT_EQ(2, CBatchRequest::PassStep(f, false, false));
    COfferRequest g;
    EXPECT_EQ(0, CBatchRequest::PassStep(g, false, true));
}

TEST(CBatchRequestTest, ResultLinesAreAppendedAndTheOfferProgramGetsTheArguments) {
    TempDir dir;
    const std::string in = (dir.path() / "anfrage.txt").string();
    const std::string out = (dir.path() / "antwort.txt").string();
    const std::string argvLog = (dir.path() / "argv.txt").string();
    WriteText(in, "E\tBRST1_TWVL\t180\r\n");
    {
        std::ofstream f(dir.path() / "KVR");
        f << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done > \"" << argvLog << "\"\n";
    }
    chmod((dir.path() / "KVR").c_str(), 0700);

    CBatchRequest b(in.c_str(), out.c_str(), 0);
    b.WriteBatchResults(Solution(0.16), dir.path().string(), "KVR", {"<QUELMAR", "IN=anfrage.txt>"});
    EXPECT_EQ("E\tBRST1_TWVL\t180\r\n"
              "R\tVERB_Temp\t190.250\r\nR\tdDhcalc\t0.160\r\nR\tdDicke\t0.004\r\nR\tsDha\t0.161\r\nR\tsH\t8."
              "000\r\n",
              ReadText(in));
    EXPECT_EQ("[<QUELMAR][IN=anfrage.txt>]", ReadText(argvLog));
    EXPECT_NE(0, access(out.c_str(), F_OK));

    // The offer program missing: the lines are there, the warning says why it did not start.
    CBatchRequest c(in.c_str(), out.c_str(), 0);
    c.WriteBatchResults(Solution(0.2), dir.path().string(), "KVR-fehlt", {});
    EXPECT_EQ("*\tWARNING\tStarten Angebotsmodul fehlgeschlagen.\r\ni\tlieferbar\t0", ReadText(out));

    // No solution in any pass.
    CBatchRequest d(in.c_str(), out.c_str(), 0);
    d.WriteBatchResults(CBatchSolution{}, dir.path().string(), "KVR", {});
    EXPECT_EQ("*\tWARNING\tEs wurde keine rechnerische L\xF6sung gefunden.\r\ni\tlieferbar\t0",
              ReadText(out));

    // A request file that vanished: nothing written, the offer program not started.
    unlink(argvLog.c_str());
    unlink(in.c_str());
    CBatchRequest e(in.c_str(), out.c_str(), 0);
    e.WriteBatchResults(Solution(0.2), dir.path().string(), "KVR", {});
    EXPECT_NE(0, access(in.c_str(), F_OK));
    EXPECT_NE(0, access(argvLog.c_str(), F_OK));
}

TEST(CBatchRequestTest, RequestFilesThatCannotBeAnswered) {
    TempDir dir;
    const std::string empty = (dir.path() / "leer.txt").string();
    WriteText(empty, std::string("\0E\tORT_HOEHE\t5\r\n", 16)); // ends at its first zero byte
    const std::string fifo = (dir.path() / "fifo.txt").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = (dir.path() / "gross.txt").string();
    WriteText(big, std::string(4u << 20, 'x') + "E");
    const struct {
        std::string path;
        const char *reason;
    } refused[] = {
        {empty, "leer"},
        {(dir.path() / "fehlt.txt").string(), "nicht vorhanden"},
        {fifo, "keine gewöhnliche Datei"}, // never waits for a writer
        {"/dev/zero", "keine gewöhnliche Datei"},
        {big, "zu groß"},
    };
    for (const auto &r : refused) {
        SCOPED_TRACE(r.path);
        CBatchRequest a(r.path.c_str(), "", 0);
        CString problem;
        EXPECT_FALSE(a.ReadRequest(nullptr, &problem));
        EXPECT_NE(problem.Find(r.reason), -1) << problem.c_str();
        EXPECT_NE(problem.Find(r.path.c_str()), -1) << problem.c_str();
    }
    // the bound itself is read
    WriteText(big, "E\tORT_HOEHE\t5\r\n" + std::string((4u << 20) - 15, ' '));
    CBatchRequest b(big.c_str(), "", 0);
    EXPECT_TRUE(b.ReadRequest(nullptr));
    EXPECT_EQ(b.m_Request.ORT_HOEHE, 5.0);
    const std::string ok = (dir.path() / "ok.txt").string();
    WriteText(ok, std::string("E\tBRE_LAND\t\xD6sterreich\r\n"));
    CBatchRequest c(ok.c_str(), "", 0);
    ASSERT_TRUE(c.ReadRequest(nullptr));
    EXPECT_EQ(CString("Österreich"), c.m_Request.BRE_LAND);
}

TEST(CBatchRequestTest, TheProjectStartsWithTheCandidateOfTheLargerFlow) {
    // the chimney is sized first for the larger flow: the smaller candidate follows in the
    // next pass on the size found for the larger one, never the other way round
    for (bool secondLarger : {true, false}) {
        SCOPED_TRACE(secondLarger);
        DocumentTestEnv env;
        COrvalinDoc doc;
        CBatchRequest b("in", "out", 0);
        const double m1 = secondLarger ? 0.0100 : 0.0150, m2 = secondLarger ? 0.0150 : 0.0100;
        b.m_Request.Parse(CString::Formatted("E\tBRST1_MassVL\t%.4f\r\nE\tBRST1_TWVL\t180\r\n"
                                             "E\tBRST2_MassVL\t%.4f\r\nE\tBRST2_TWVL\t160\r\n"
                                             "E\tVERB_Laenge\t1.0\r\nE\tDABGAS\t0.13\r\n",
                                             m1, m2));
        b.SetUpProject(doc);
        ASSERT_GT(doc.Waerme().GetSize(), 0);
        EXPECT_DOUBLE_EQ(doc.Waerme().GetAt(0)->m_M.GetValue(), 0.0150);
        EXPECT_EQ(b.m_Request.m_bKand1, secondLarger ? 0 : 1);
        // a boiler room with an opening, its draught as its page gives it: the program's 3,0 Pa
        EXPECT_EQ(doc.AufRaum().m_ZuluftArt.GetValue(), ZULUFT_HEIZRAUM);
        EXPECT_DOUBLE_EQ(doc.AufRaum().m_Pl.GetValue(), 3.0);
        EXPECT_EQ(doc.AufRaum().m_Pl.GetState(), WS_PROGRAMM);
    }
}

// The request's bends and the chimney's entry are laid from the shipped presets: 3 of
// "Bogen 87°" at ζ 1.1 each (3.3) and 2 of "Bogen 45°" at 0.3 each (0.6) in the connecting
// piece, one junction inlet "Abzweig (Einführung)" at 45° in the chimney section.
TEST(CBatchRequestTest, TheRequestedBendsAndTheEntryAreLaidInTheProject) {
    ShippedDataFolder folder;
    DocumentTestEnv env;
    theDatenbank.OpenAll();
    {
        COrvalinDoc doc;
        CBatchRequest b("in", "out", 0);
        b.m_Request.Parse("E\tBRST1_MassVL\t0.0089\r\nE\tBRST1_TWVL\t120\r\nE\tBRST1_dPwVL\t-8\r\n"
                          "E\tdHges\t8.5\r\nE\tdHw\t8.0\r\nE\tVERB_Laenge\t2.0\r\nE\tVERB_Bogen\t3\r\n"
                          "E\tVERB_Bogen45\t2\r\nE\tDABGAS\t0.08\r\n");
        b.SetUpProject(doc);
        ASSERT_GT(doc.Verb().GetSize(), 0);
        ASSERT_GT(doc.Schorn().GetSize(), 0);
        const struct {
            CZeta *list;
            short type;
            int count;
            double zeta;
            const char *name;
        } laid[] = {
            {&doc.Verb().GetAt(0)->m_Zeta, 23, 3, 3.3, "Bogen 87°"},
            {&doc.Verb().GetAt(0)->m_Zeta, 19, 2, 0.6, "Bogen 45°"},
            {&doc.Schorn().GetAt(0)->m_Zeta, 12, 1, -1.0, "Abzweig (Einführung)"},
        };
        for (const auto &f : laid) {
            SCOPED_TRACE(f.name);
            const CZetaEintrag *e = nullptr;
            for (int i = 0; i < CZeta::kFreieEintraege && !e; ++i)
                if (f.list->Eintrag(i).m_nTyp == f.type)
                    e = &f.list->Eintrag(i);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->m_Text.GetValue(), CString(f.name));
            EXPECT_EQ(e->m_Anzahl.GetValue(), f.count);
            if (f.zeta >= 0)
                EXPECT_NEAR(e->m_Zeta.GetValue(), f.zeta, 1e-12);
            else
                EXPECT_DOUBLE_EQ(e->m_Winkel.GetValue(), 45.0);
        }
    }
    theDatenbank.CloseAll();
}
