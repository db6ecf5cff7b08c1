// The online service's text file builds the project; its customer number stays a file name
// inside the data folder.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "DocumentTestSupport.h"
#include "document/CTextImport.h"
#include "support/TestSupport.h"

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

    EXPECT_EQ(CString("K123"), ti::SafeFileName("K123"));
    EXPECT_EQ(CString("Kündé 7"), ti::SafeFileName("Kündé 7"));
    EXPECT_EQ(CString("_._.._etc_x"), ti::SafeFileName("../../etc/x"));
    EXPECT_EQ(CString("_.."), ti::SafeFileName("..."));
    EXPECT_EQ(CString("a_b_c"), ti::SafeFileName("a\\b\nc"));
}

TEST(CTextImportTest, Cp1252FileBuildsTheProject) {
    TempDir data;
    TempDir projects;
    DocumentTestEnv env("[Global]\r\nDatPfad=" + projects.path().string() + "\r\n");
    std::filesystem::copy_file(std::filesystem::path(ORV_TEST_DATA) / "autorun" / "Orvalin.txt",
                               data.path() / "Orvalin.txt");
    COrvalinDoc doc;
    CString path;
    ti::ImportTolvekText(doc, data.path().string().c_str(), &path);

    const CProjekt &p = doc.m_Projekt;
    EXPECT_EQ(CString("Hauptstraße 5"), p.m_SStrasse.GetValue());
    EXPECT_EQ(CString("80331"), p.m_SPlz.GetValue());
    EXPECT_EQ(CString("München Altstadt"), p.m_SOrt.GetValue());
    EXPECT_EQ(CString("Frau Jürgens"), p.m_EName1.GetValue());
    EXPECT_EQ(CString("c/o Hausverwaltung"), p.m_EName2.GetValue());
    EXPECT_EQ(CString("Einbeck"), p.m_EOrt.GetValue());
    EXPECT_EQ(1, doc.m_AufBauE.m_Druck.GetValue());
    EXPECT_EQ(1, doc.m_AufBauE.m_Zuluft.GetValue());
    EXPECT_EQ(0x20010130, doc.m_AufBauE.m_Config.GetValue());
    ASSERT_GT(doc.m_arSchorn.GetSize(), 0);
    // a comma and a period as decimal separator
    EXPECT_DOUBLE_EQ(7.5, doc.m_arSchorn.GetAt(0)->m_L.GetValue());
    EXPECT_DOUBLE_EQ(7.25, doc.m_arSchorn.GetAt(0)->m_H.GetValue());

    // The file is gone; the path stays in the data folder whatever the customer number says.
    EXPECT_FALSE(std::filesystem::exists(data.path() / "Orvalin.txt"));
    const std::filesystem::path pp(path.c_str());
    EXPECT_EQ(projects.path(), pp.parent_path());
    EXPECT_EQ("_._.._etc_Künden 7.OV1", pp.filename().string());
    EXPECT_EQ(path, doc.GetPathName());
}
