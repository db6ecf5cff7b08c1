// The online service's text file builds the project; its customer number stays a file name
// inside the data folder.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "DocumentTestSupport.h"
#include "document/CTextImport.h"
#include "support/TestSupport.h"
#include "values/BrstTabelle.h"

using namespace orvtest;
namespace ti = orv::textimport;

TEST(CTextImportTest, PlacesAndFileNames) {
    CString plz = "99999", ort;
    ti::SplitPlace("80331 München Altstadt", plz, ort);
    EXPECT_EQ(CString("80331"), plz);
    EXPECT_EQ(CString("München Altstadt"), ort);
    plz = "99999";
    ti::SplitPlace("Einbeck", plz, ort);
    EXPECT_EQ(CString("99999"), plz);
    EXPECT_EQ(CString("Einbeck"), ort);

    // The project's file stays a plain name in the data folder whatever the number says.
    TempDir projects;
    DocumentTestEnv env("[Global]\r\nDatPfad=" + projects.path().string() + "\r\n");
    const struct {
        std::string number;
        std::string name;
    } cases[] = {
        {"K123", "K123.OV1"},
        {"Kündé 7", "Kündé 7.OV1"},
        {"../../etc/x", "_._etc_x.OV1"},
        {"...", "Unbenann.OV1"},
        {"", "Unbenann.OV1"},
        {"a\\b\nc", "a_b_c.OV1"},
        {"C:\\x|y", "C__x_y.OV1"},
        {std::string(400, 'z'), std::string(200, 'z') + ".OV1"},
    };
    for (const auto &c : cases) {
        COrvalinDoc doc;
        doc.Projekt().m_Nummer.SetValue(c.number.c_str());
        const std::filesystem::path path(ti::OnlineProjectPath(doc).str());
        EXPECT_EQ(path.parent_path(), projects.path()) << c.number;
        EXPECT_EQ(path.filename().string(), c.name) << c.number;
    }
}

TEST(CTextImportTest, Cp1252FileBuildsTheProject) {
    TempDir data;
    TempDir projects;
    DocumentTestEnv env("[Global]\r\nDatPfad=" + projects.path().string() + "\r\n");
    std::filesystem::copy_file(std::filesystem::path(ORV_TEST_DATA) / "autorun" / "Orvalin.txt",
                               data.path() / "Orvalin.txt");
    // fuel code 1 sits in row 2, so a code taken for a row shows
    ClearFuelTable();
    for (int code : {0, 6, 1}) {
        BRSTSATZ s;
        s.nBrstNr = code;
        s.dCO2Max = 11.0;
        AppendFuelRecord(s);
    }
    COrvalinDoc doc;
    CString path;
    ti::ImportTolvekText(doc, data.path().string().c_str(), &path);

    const CProjekt &p = doc.Projekt();
    EXPECT_EQ(CString("Hauptstraße 5"), p.m_SStrasse.GetValue());
    EXPECT_EQ(CString("80331"), p.m_SPlz.GetValue());
    EXPECT_EQ(CString("München Altstadt"), p.m_SOrt.GetValue());
    EXPECT_EQ(CString("Frau Jürgens"), p.m_EName1.GetValue());
    EXPECT_EQ(CString("c/o Hausverwaltung"), p.m_EName2.GetValue());
    EXPECT_EQ(CString("Einbeck"), p.m_EOrt.GetValue());
    EXPECT_EQ(1, doc.AufBauE().m_Druck.GetValue());
    EXPECT_EQ(1, doc.AufBauE().m_Zuluft.GetValue());
    EXPECT_EQ(0x20010130, doc.AufBauE().m_Config.GetValue());
    ASSERT_GT(doc.Schorn().GetSize(), 0);
    // a comma and a period as decimal separator
    EXPECT_DOUBLE_EQ(7.5, doc.Schorn().GetAt(0)->m_L.GetValue());
    EXPECT_DOUBLE_EQ(7.25, doc.Schorn().GetAt(0)->m_H.GetValue());

    // The heat generator and the connecting piece read their own sections.
    ASSERT_GT(doc.Waerme().GetSize(), 0);
    const CWaerme &w = *doc.Waerme().GetAt(0);
    EXPECT_EQ(CString("Wärmebau \"Nord\""), w.m_Hersteller.GetValue());
    EXPECT_EQ(CString("Therm 24"), w.m_Typ.GetValue());
    EXPECT_EQ(CString("2019"), w.m_Baujahr.GetValue());
    EXPECT_DOUBLE_EQ(24.5, w.m_Qn.GetValue()) << "QNMAX with a comma when QN is 0";
    EXPECT_DOUBLE_EQ(7.5, w.m_Qn_TL.GetValue());
    EXPECT_EQ(2, w.m_Brst.GetValue()) << "natural gas without fan: code 1";
    ASSERT_GT(doc.Verb().GetSize(), 0);
    const CVerb &v = *doc.Verb().GetAt(0);
    EXPECT_DOUBLE_EQ(1.5, v.m_L.GetValue());
    EXPECT_DOUBLE_EQ(0.8, v.m_H.GetValue());
    EXPECT_EQ(2, v.m_QForm.GetValue());
    EXPECT_NEAR(0.20, v.m_Weite1.GetValue(), 1e-12) << "typed in centimetres";
    EXPECT_NEAR(0.10, v.m_Weite2.GetValue(), 1e-12);
    EXPECT_NEAR(2 * 0.2 * 0.1 / 0.3, v.m_Dh.GetValue(), 1e-3) << "hydraulic diameter 4A/U";
    EXPECT_EQ(6, v.m_WandArt.GetValue());
    ClearFuelTable();

    // The path stays in the data folder whatever the customer number says; the service's file
    // stays until the project is saved there, and nothing is remembered as the last project
    // before.
    const std::filesystem::path pp(path.c_str());
    EXPECT_EQ(projects.path(), pp.parent_path());
    EXPECT_EQ("_._etc_Künden 7.OV1", pp.filename().string());
    EXPECT_EQ(path, doc.GetPathName());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(doc.IsOnDisk());
    EXPECT_TRUE(std::filesystem::exists(data.path() / "Orvalin.txt"));
    ASSERT_TRUE(doc.DoSave(path));
    EXPECT_FALSE(std::filesystem::exists(data.path() / "Orvalin.txt"));
    EXPECT_TRUE(std::filesystem::exists(pp));
}

TEST(CTextImportTest, AMissingOrUnusableFileIsRefusedAndTheDocumentStays) {
    TempDir data;
    DocumentTestEnv env("[Global]\r\nDatPfad=" + data.path().string() + "\r\n");
    COrvalinDoc doc;
    doc.Projekt().m_Nummer.SetValue("Vorher");
    CString path = "alt", problem;
    EXPECT_FALSE(ti::ImportTolvekText(doc, data.path().string().c_str(), &path, &problem));
    EXPECT_NE(problem.Find("nicht vorhanden"), -1) << problem.c_str();
    // a FIFO is refused at once, never waited on
    ASSERT_EQ(::mkfifo((data.path() / "Orvalin.txt").c_str(), 0600), 0);
    EXPECT_FALSE(ti::ImportTolvekText(doc, data.path().string().c_str(), &path, &problem));
    EXPECT_NE(problem.Find("keine gewöhnliche Datei"), -1) << problem.c_str();
    EXPECT_EQ(doc.Projekt().m_Nummer.GetValue(), CString("Vorher"));
    EXPECT_TRUE(doc.GetPathName().IsEmpty());
    EXPECT_TRUE(std::filesystem::exists(data.path() / "Orvalin.txt"));
}
