/*
 * Opens and closes the splash window through the shell, then checks the texts and the address of
 * the about box. The timer's ticks are called by hand, so the life of ten ticks passes without
 * waiting. A closed window goes by deferred delete, which has to be delivered before the pointers
 * are compared.
 */
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QTest>

#include "ShellTestSupport.h"
#include "app/CAboutDlg.h"
#include "app/CDlgEroeffnen.h"
#include "app/COrvalinShell.h"
#include "app/CProductInfo.h"
#include "uilib/CSmallWindows.h"

using shelltest::ProgramFolder;

TEST(CDlgEroeffnen, ClosesAfterTenTicksOrAClickAndIsShownOnlyOnce) {
    ProgramFolder folder;
    COrvalinShell shell(CStartRequest{});
    shell.ShowEroeffnenWindow();
    QPointer<CDlgEroeffnen> splash = shell.GetEroeffnenWindow();
    ASSERT_TRUE(splash);
    EXPECT_TRUE(splash->isVisible());
    // a second call only brings the same window to the top
    shell.ShowEroeffnenWindow();
    EXPECT_EQ(shell.GetEroeffnenWindow(), splash.data());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(splash));
    splash->grab().save(QString::fromStdString((orvtest::ArtifactDir() / "app_splash.png").string()));
    // Nine ticks leave the window up; the tenth, after the check, closes it.
    for (int i = 0; i < 9; ++i)
        splash->OnTimer();
    EXPECT_TRUE(splash->isVisible());
    splash->OnTimer();
    // Without this delivery the window would still exist here and the QPointer would not yet be
    // null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(splash);
    EXPECT_EQ(shell.GetEroeffnenWindow(), nullptr);

    shell.ShowEroeffnenWindow();
    splash = shell.GetEroeffnenWindow();
    ASSERT_TRUE(splash);
    QTest::mouseClick(splash, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(splash);
}

TEST(CAboutDlg, VersionLineAndBuildDate) {
    ProgramFolder folder;
    EXPECT_EQ(BuildDate("Apr 24 2013"), QString("24. Apr 2013"));
    // The compiler's date pads a one-digit day with a blank; the two blanks here must not reach
    // the result.
    EXPECT_EQ(BuildDate("Dec  2 2026"), QString("2. Dec 2026"));
    const QString line = VersionLine(" ");
    EXPECT_TRUE(line.startsWith("( V. 6.27 / ")) << line.toStdString();
    EXPECT_TRUE(line.contains("  vom ")) << line.toStdString();
    EXPECT_TRUE(line.endsWith(" )"));
    CAboutDlg dlg;
    dlg.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_EQ(dlg.HomePage()->m_strAddress.str(), "www.orvalin.example");
    dlg.grab().save(QString::fromStdString((orvtest::ArtifactDir() / "app_about.png").string()));
}
