#include <gtest/gtest.h>

#include <QTest>

#include "support/QtTestApp.h"
#include "uilib/CSmallWindows.h"
#include "uilib/UiTestSupport.h"

namespace {

TEST(CSmallWindowsTest, TheLinkOpensOnlyWebAddresses) {
    struct Case {
        const char *address, *opened;
    } cases[] = {
        {"www.example.org/x", "http://www.example.org/x"},
        {"https://example.org", "https://example.org"},
        {"HTTP://example.org", "http://example.org"},
        {"file:///etc/passwd", ""},
        {"javascript://alert(1)", ""},
        {"mailto:someone@example.org", ""},
        {"ftp://example.org", ""},
        {"https://user:pw@example.org", ""},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CHomePage::WebAddress(c.address).toString(), c.opened) << c.address;

    orvtest::EnsureQtApp();
    auto saved = CHomePage::Opener();
    std::vector<QUrl> opened;
    CHomePage::Opener() = [&](const QUrl &u) {
        opened.push_back(u);
        return true;
    };
    QWidget dlg;
    CHomePage link(&dlg);
    link.m_strAddress = "www.example.org";
    dlg.show();
    QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(2, 2));
    link.m_strAddress = "file:///etc/passwd";
    QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(2, 2));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toString(), "http://www.example.org");
    CHomePage::Opener() = saved;
}

TEST(CSmallWindowsTest, PicturePaintsAndClicksThroughItsParent) {
    orvtest::EnsureQtApp();
    orvtest::SpyDialog parent;
    parent.resize(200, 200);
    CMehrStatic picture(&parent);
    picture.setGeometry(10, 10, 100, 100);
    parent.show();
    QApplication::processEvents();
    picture.repaint();
    QTest::mouseClick(&picture, Qt::LeftButton, {}, QPoint(7, 9));
    std::vector<UINT> msgs = parent.Messages();
    EXPECT_NE(std::find(msgs.begin(), msgs.end(), WM_VRQ_PAINTPICTURE), msgs.end());
    ASSERT_NE(std::find(msgs.begin(), msgs.end(), WM_VRQ_PICTURECLICK), msgs.end());
}

TEST(CSmallWindowsTest, TextControlTakesTheControlsPlaceAndFolderPickerCancelled) {
    orvtest::EnsureQtApp();
    QWidget dlg;
    auto *old = new QLabel("Hinweis", &dlg);
    SetDlgCtrlID(old, 1300);
    old->setGeometry(5, 6, 80, 20);
    CTextControl *t = CTextControl::AttachWithColors(1300, &dlg, RGB(255, 0, 0), RGB(255, 255, 0));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(GetDlgItem(&dlg, 1300), t);
    EXPECT_EQ(t->text(), "Hinweis");
    EXPECT_EQ(t->geometry(), QRect(5, 6, 80, 20));
    EXPECT_EQ(CTextControl::AttachWithColors(1301, &dlg, 0, 0), nullptr);

    auto saved = CFolderBrowse::Picker();
    CFolderBrowse browse;
    CString path = "alt";
    CFolderBrowse::Picker() = [](QWidget *, const QString &) { return QString(); };
    EXPECT_FALSE(browse.BrowseForFolder(nullptr, "Ordner", 1, path));
    EXPECT_TRUE(path.IsEmpty());
    CFolderBrowse::Picker() = [](QWidget *, const QString &) { return QString("/tmp/projekte"); };
    EXPECT_TRUE(browse.BrowseForFolder(nullptr, "Ordner", 1, path));
    EXPECT_EQ(path, "/tmp/projekte");
    CFolderBrowse::Picker() = saved;
}

} // namespace
