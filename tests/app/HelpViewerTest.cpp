// The help through the real program: F1 in a field and the "Hilfe" buttons of the input
// window and of a modal dialog open the viewer on their topic's page; every page and field the
// input window of both examples shows asks for a topic that has a page; a topic without a page
// falls back to the index; without the help folder the user is told so.

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sys/stat.h>

#include "AppTestSupport.h"
#include "ShellTestSupport.h"
#include "app/CMainFrame.h"
#include "app/COrvalinShell.h"
#include "app/COrvalinView.h"
#include "app/CSplitterFrame.h"
#include "app/CStandardToolBar.h"
#include "dbdialogs/CDlgOrte.h"
#include "document/COrvalinDoc.h"
#include "document/CStartRequest.h"
#include "platform/qt/MessageRouter.h"
#include "uilib/COrvMasterDLG.h"
#include "uilib/COrvPage.h"
#include "uilib/VrqMessages.h"
#include "values/CWerte.h"

using apptest::Keep;
using apptest::Pump;
using shelltest::ProgramFolder;

namespace {

namespace fs = std::filesystem;

// The help pages as the build puts them beside the program.
const fs::path kBuiltHelp = fs::path(ORV_DATA_BUILD_DIR).parent_path() / "help";

// The program started on a copy of an example, with the help pages beside it (or without).
struct HelpSession {
    explicit HelpSession(const char *example, bool withHelp = true) : project(folder.File(example)) {
        fs::copy_file(fs::path(ORV_SOURCE_DIR) / "examples" / example, project);
        if (withHelp)
            fs::copy(kBuiltHelp, folder.File("help"));
        CStartRequest req;
        req.Parse({project}, "/");
        shell = std::make_unique<COrvalinShell>(req);
        shell->m_bShowSplash = false;
        shell->m_bInstallUiHooks = false;
        ok = shell->InitInstance();
        main = shell->MainFrame();
        main->showNormal();
        main->resize(1024, 768);
        QApplication::setActiveWindow(main);
        Pump();
    }
    ~HelpSession() {
        if (shell)
            shell->ExitInstance();
    }
    COrvalinView &View() const {
        QMdiSubWindow *sub = main->MdiArea()->subWindowList().value(0);
        return *dynamic_cast<CSplitterFrame *>(sub)->View();
    }
    // The page the viewer shows ("117.html"), empty when no viewer is open.
    QString Shown() const {
        QDialog *viewer = shell->HelpViewer();
        if (!viewer || !viewer->isVisible())
            return QString();
        return viewer->findChild<QTextBrowser *>()->source().fileName();
    }

    ProgramFolder folder;
    std::string project;
    std::unique_ptr<COrvalinShell> shell;
    CMainFrame *main = nullptr;
    bool ok = false;
};

orvui::COrvDialog *ShownPage(COrvMasterDLG &master) {
    for (orvui::COrvDialog *p : master.Pages())
        if (p->isVisible())
            return p;
    return nullptr;
}

QPushButton *Button(QWidget &dialog, int id) {
    for (QPushButton *b : dialog.findChildren<QPushButton *>())
        if (GetDlgCtrlID(b) == id && b->isVisible())
            return b;
    return nullptr;
}

} // namespace

TEST(Help, F1InAFieldAndTheHelpButtonsOpenTheirPages) {
    HelpSession s("Einzelbelegung-Gaskessel.ov1");
    ASSERT_TRUE(s.ok);
    COrvalinView &view = s.View();
    ASSERT_TRUE(view.OnCommand(ID_GRUNDDATEN));
    Pump();
    COrvMasterDLG *master = view.MasterDialog();
    ASSERT_TRUE(master && master->isVisible());
    orvui::COrvDialog *page = ShownPage(*master);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_nHelpContext, 117u);

    // F1 in the geodetic height: the field's own topic
    QWidget *height = GetDlgItem(page, 1064);
    ASSERT_NE(height, nullptr);
    height->setFocus();
    QApplication::setActiveWindow(height->window());
    QTest::keyClick(height, Qt::Key_F1);
    Pump();
    ASSERT_EQ(s.Shown(), "118.html");
    Keep(*s.shell->HelpViewer(), "help_field_geodetic_height.png");

    // F1 in the safety coefficient, which has no topic of its own: the page's topic
    QWidget *safety = GetDlgItem(page, 1068);
    ASSERT_NE(safety, nullptr);
    QApplication::setActiveWindow(safety->window()); // back from the viewer
    safety->setFocus();
    QTest::keyClick(safety, Qt::Key_F1);
    Pump();
    EXPECT_EQ(s.Shown(), "117.html");

    // the input window's "Hilfe" on the next page: that page's topic, in the same viewer
    QDialog *viewer = s.shell->HelpViewer();
    SendMessage(master, WM_COMMAND, 1, 0);
    Pump();
    page = ShownPage(*master);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->m_nHelpContext, 117u);
    QPushButton *help = Button(*master, ID_HELP_BUTTON);
    ASSERT_NE(help, nullptr);
    help->click();
    Pump();
    ASSERT_EQ(s.Shown(), QString("%1.html").arg(page->m_nHelpContext));
    EXPECT_EQ(s.shell->HelpViewer(), viewer);
    Keep(*s.shell->HelpViewer(), "help_page_button.png");

    // "Hilfe" of a modal dialog: the viewer belongs to the dialog, so it is not blocked by it
    bool asked = false;
    QWidget *owner = nullptr;
    QString shownInDialog, f1InDialog;
    QTimer::singleShot(0, [&] {
        auto *places = dynamic_cast<CDlgOrte *>(QApplication::activeModalWidget());
        if (!places)
            return;
        // F1 there: the main window's shortcut cannot fire while the dialog is modal
        QApplication::setActiveWindow(places);
        if (QLineEdit *field = places->findChild<QLineEdit *>()) {
            field->setFocus();
            QTest::keyClick(field, Qt::Key_F1);
            Pump();
            f1InDialog = s.Shown();
        }
        if (s.shell->HelpViewer())
            s.shell->HelpViewer()->close();
        Pump();
        if (QPushButton *b = Button(*places, ID_HELP_BUTTON)) {
            asked = true;
            b->click();
            Pump();
            shownInDialog = s.Shown();
            if (s.shell->HelpViewer())
                owner = s.shell->HelpViewer()->parentWidget();
            Keep(*places->window(), "help_places_dialog.png");
            if (s.shell->HelpViewer())
                Keep(*s.shell->HelpViewer(), "help_places_viewer.png");
        }
        SendMessage(places, WM_COMMAND, 2, 0);
    });
    EXPECT_TRUE(s.shell->OnCommand(41537));
    EXPECT_TRUE(asked);
    EXPECT_EQ(f1InDialog, "37.html");
    EXPECT_EQ(shownInDialog, "37.html");
    EXPECT_NE(owner, nullptr);
    EXPECT_NE(owner, s.main);
}

TEST(Help, EveryPageAndFieldOfBothExamplesAsksForATopicWithAPage) {
    for (const char *example : {"Einzelbelegung-Gaskessel.ov1", "Mehrfachbelegung-3-Feuerstaetten.ov3"}) {
        HelpSession s(example);
        ASSERT_TRUE(s.ok) << example;
        COrvalinView &view = s.View();
        ASSERT_TRUE(view.OnCommand(ID_PROJEKTDATEN));
        Pump();
        COrvMasterDLG *master = view.MasterDialog();
        ASSERT_NE(master, nullptr);
        std::set<unsigned> asked;
        int pages = 0;
        // "&Weiter  >" through every page of every component, as a user pages through
        for (int i = 0; i < 60 && master->isVisible(); ++i) {
            if (orvui::COrvDialog *page = ShownPage(*master)) {
                ++pages;
                asked.insert(page->m_nHelpContext);
                for (const CWerte *value : page->GetValues())
                    if (value->GetHelpId() != 0)
                        asked.insert(value->GetHelpId());
            }
            SendMessage(master, WM_COMMAND, 1, 0);
            Pump();
        }
        EXPECT_GT(pages, 8) << example;
        for (unsigned data : asked) {
            const int topic = theApp.GetHelpTopic(data);
            const fs::path page =
                kBuiltHelp / (topic == 1 ? std::string("index.html") : std::to_string(topic) + ".html");
            EXPECT_TRUE(fs::is_regular_file(page)) << example << ": help " << data << " has no page " << page;
        }
    }
}

TEST(Help, ATopicWithoutAPageShowsTheIndexAndNoFolderSaysSo) {
    {
        HelpSession s("Einzelbelegung-Gaskessel.ov1");
        ASSERT_TRUE(s.ok);
        // a topic number the table knows but no page was written for
        ASSERT_TRUE(COrvalinApp::IsHelpTopic(2));
        ASSERT_FALSE(fs::exists(kBuiltHelp / "2.html"));
        theApp.WinHelp(2, 1);
        Pump();
        EXPECT_EQ(s.Shown(), "index.html");
        // its twin with a page
        theApp.WinHelp(130, 1);
        Pump();
        EXPECT_EQ(s.Shown(), "130.html");
        Keep(*s.shell->HelpViewer(), "help_heat_generator.png");
        // data that is no topic: the index
        theApp.WinHelp(183, 1);
        Pump();
        ASSERT_EQ(s.Shown(), "index.html");
        Keep(*s.shell->HelpViewer(), "help_index.png");
        EXPECT_TRUE(s.folder.recorder.boxes.empty());
    }
    {
        // without the help folder a dialog's "Hilfe" tells the user, and no viewer opens
        HelpSession s("Einzelbelegung-Gaskessel.ov1", false);
        ASSERT_TRUE(s.ok);
        CallHelp(117, HELP_CONTEXT);
        Pump();
        ASSERT_EQ(s.folder.recorder.boxes.size(), 1u);
        EXPECT_EQ(s.folder.recorder.boxes[0].text.str(), "Für dieses Programm ist keine Hilfe installiert.");
        EXPECT_EQ(s.shell->HelpViewer(), nullptr);
    }
}

namespace {

// The bytes of a PNG picture of the size given.
std::string PngOf(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

} // namespace

// A help page is outside input: its pictures and links load from the help folder only, as
// regular files of bounded size, never waiting on a FIFO or reading a device to its end.
TEST(Help, PagesLoadOnlyBoundedRegularFilesOfTheHelpFolder) {
    HelpSession s("Einzelbelegung-Gaskessel.ov1");
    ASSERT_TRUE(s.ok);
    const fs::path help = s.folder.File("help");
    const std::string picture = PngOf(3, 5);
    const auto write = [](const fs::path &p, const std::string &bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    };
    write(help / "bild.png", picture);
    write(s.folder.File("draussen.png"), picture);
    // a folder beside the help folder whose name begins like it
    const fs::path sibling = s.folder.File("help2");
    fs::create_directory(sibling);
    write(sibling / "bild.png", picture);
    write(help / "riesig.png", std::string(9u << 20, 'x'));
    ASSERT_EQ(::mkfifo((help / "fifo.png").c_str(), 0600), 0);
    fs::create_symlink(s.folder.File("draussen.png"), help / "verweis.png");
    write(help / "boese.html",
          "<p>Text</p><img src=\"/dev/zero\"><img src=\"fifo.png\"><img src=\"riesig.png\">"
          "<img src=\"../draussen.png\"><img src=\"bild.png\">");
    theApp.WinHelp(130, 1);
    Pump();
    auto *browser = s.shell->HelpViewer()->findChild<QTextBrowser *>();
    ASSERT_NE(browser, nullptr);
    const auto load = [&](const QUrl &url) {
        return browser->loadResource(QTextDocument::ImageResource, url);
    };
    // the twin: a picture of the folder, by name and by full path
    EXPECT_EQ(load(QUrl("bild.png")).toByteArray().toStdString(), picture);
    EXPECT_EQ(
        load(QUrl::fromLocalFile(QString::fromStdString((help / "bild.png").string()))).toByteArray().size(),
        static_cast<qsizetype>(picture.size()));
    // outside the folder (also through "..", in a sibling folder whose name begins like it, or
    // a link that points out), beyond the bound, a device and a FIFO: nothing
    for (const QUrl &url : {QUrl("../draussen.png"), QUrl("../help2/bild.png"), QUrl("verweis.png"),
                            QUrl("riesig.png"), QUrl::fromLocalFile("/dev/zero"), QUrl("fifo.png")})
        EXPECT_TRUE(load(url).toByteArray().isEmpty()) << url.toString().toStdString();
    // a page that names them all shows its text at once
    browser->setSource(QUrl::fromLocalFile(QString::fromStdString((help / "boese.html").string())));
    Pump();
    EXPECT_NE(browser->toPlainText().indexOf("Text"), -1);
}

// A picture the viewer refuses is answered with a placeholder, so that Qt's image handler never
// loads it by its name itself: pictures named by their full paths (a FIFO, a picture outside
// the help folder, one beyond the 8 MB bound inside it) show the placeholder and the page
// comes up at once; a picture of the folder by its full path is shown.
TEST(Help, ARefusedPictureNamedByItsFullPathIsNeverLoadedByQt) {
    HelpSession s("Einzelbelegung-Gaskessel.ov1");
    ASSERT_TRUE(s.ok);
    const fs::path help = s.folder.File("help");
    const auto write = [](const fs::path &p, const std::string &bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    };
    const fs::path inside = help / "bild.png", outside = s.folder.File("draussen.png"),
                   huge = help / "riesig.png", fifo = s.folder.File("fifo.png");
    write(inside, PngOf(3, 5));
    write(outside, PngOf(7, 9));
    // a picture beyond the bound: a real PNG, padded behind its end
    write(huge, PngOf(11, 13) + std::string((8u << 20), '\0'));
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto full = [](const fs::path &p) {
        return QUrl::fromLocalFile(QString::fromStdString(p.string()));
    };
    std::string page = "<p>Text</p>";
    for (const fs::path &p : {outside, huge, fifo, inside})
        page += "<img src=\"" + full(p).toString().toStdString() + "\">";
    write(help / "pfade.html", page);
    theApp.WinHelp(130, 1);
    Pump();
    auto *browser = s.shell->HelpViewer()->findChild<QTextBrowser *>();
    ASSERT_NE(browser, nullptr);
    browser->setSource(full(help / "pfade.html"));
    // laying the page out asks for every picture's size
    browser->document()->documentLayout()->documentSize();
    Pump();
    EXPECT_NE(browser->toPlainText().indexOf("Text"), -1);
    const auto sizeOf = [&](const fs::path &p) {
        const QVariant v = browser->document()->resource(QTextDocument::ImageResource, full(p));
        if (v.userType() == QMetaType::QImage)
            return v.value<QImage>().size();
        if (v.userType() == QMetaType::QPixmap)
            return v.value<QPixmap>().size();
        return QImage::fromData(v.toByteArray()).size();
    };
    EXPECT_EQ(sizeOf(inside), QSize(3, 5));
    for (const fs::path &p : {outside, huge, fifo})
        EXPECT_EQ(sizeOf(p), QSize(16, 16)) << p;
}

// A picture of the help folder that does not decode shows the placeholder: Qt, handed bytes
// it cannot read, would look the name up itself, relative to the working folder, and show a
// picture of that name from there.
TEST(Help, APictureThatDoesNotDecodeShowsThePlaceholderNeverTheWorkingFoldersFile) {
    HelpSession s("Einzelbelegung-Gaskessel.ov1");
    ASSERT_TRUE(s.ok);
    const fs::path help = s.folder.File("help");
    const fs::path work = s.folder.File("arbeit");
    fs::create_directory(work);
    const auto write = [](const fs::path &p, const std::string &bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    };
    write(help / "kaputt.png", "kein Bild, nur Text");
    write(work / "kaputt.png", PngOf(7, 9));
    write(help / "kaputt.html", "<p>Text</p><img src=\"kaputt.png\">");
    const fs::path before = fs::current_path();
    fs::current_path(work);
    theApp.WinHelp(130, 1);
    Pump();
    auto *browser = s.shell->HelpViewer()->findChild<QTextBrowser *>();
    ASSERT_NE(browser, nullptr);
    browser->setSource(QUrl::fromLocalFile(QString::fromStdString((help / "kaputt.html").string())));
    // laying the page out asks for the picture and its size
    const QSizeF size = browser->document()->documentLayout()->documentSize();
    Pump();
    fs::current_path(before);
    EXPECT_NE(browser->toPlainText().indexOf("Text"), -1);
    const QVariant v = browser->document()->resource(QTextDocument::ImageResource, QUrl("kaputt.png"));
    QSize shown;
    if (v.userType() == QMetaType::QImage)
        shown = v.value<QImage>().size();
    else if (v.userType() == QMetaType::QPixmap)
        shown = v.value<QPixmap>().size();
    else
        shown = QImage::fromData(v.toByteArray()).size();
    EXPECT_EQ(shown, QSize(16, 16)) << "page " << size.width() << " x " << size.height();
}
