#include "platform/qt/QtUiHooks.h"

#include <QApplication>
#include <QClipboard>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTranslator>

#include "platform/qt/CDC.h"
#include "platform/qt/MessageRouter.h"

const char *const kDefaultBoxCaption = "Orvalin";

namespace {

// The window a box belongs to: the active window, but never a splash window, which closes
// itself on its own timer and would take a waiting box with it; then the window of the
// command target, or none.
QWidget *BoxParent(QObject *commandTarget) {
    QWidget *active = QApplication::activeWindow();
    if (active && active->windowType() != Qt::SplashScreen)
        return active;
    if (auto *target = qobject_cast<QWidget *>(commandTarget))
        return target->window();
    return nullptr;
}

} // namespace

CKeysBackToField::CKeysBackToField() : m_field(QApplication::focusWidget()) {
    if (m_field)
        m_window = m_field->window();
}

CKeysBackToField::~CKeysBackToField() {
    if (!m_field || !m_window || !m_field->isVisible() || !m_field->isEnabled() || !m_window->isVisible())
        return;
    // another dialog or box still open keeps the keys; a window it does not block gets none
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != m_window)
        return;
    if (QApplication::activePopupWidget())
        return;
    if (QApplication::focusWidget() == m_field && QApplication::activeWindow() == m_window)
        return;
    m_window->activateWindow();
    QApplication::setActiveWindow(m_window);
    m_field->setFocus(Qt::ActiveWindowFocusReason);
}

int CQtUiHooks::MessageBox(const CString &text, const CString &caption, unsigned type) {
    // once the box has gone, the keys are where they were before it came
    const CKeysBackToField keysBack;
    // On the heap and watched: should its parent go while the box waits, the box goes with it
    // and the answer is the escape answer, never a second deletion.
    QPointer<QMessageBox> owner = new QMessageBox(BoxParent(m_commandTarget.data()));
    QMessageBox &box = *owner;
    box.setWindowTitle(ToQString(caption.IsEmpty() ? CString(kDefaultBoxCaption) : caption));
    box.setText(ToQString(text));
    switch (type & 0xF0) {
    case MB_ICONSTOP:
        box.setIcon(QMessageBox::Critical);
        break;
    case MB_ICONQUESTION:
        box.setIcon(QMessageBox::Question);
        break;
    case MB_ICONEXCLAMATION:
        box.setIcon(QMessageBox::Warning);
        break;
    case MB_ICONINFORMATION:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    // The buttons carry the German texts themselves, so the box reads the same whether or
    // not Qt's translations are loaded.
    struct Button {
        int answer;
        const char *label;
        QMessageBox::ButtonRole role;
    };
    std::vector<Button> buttons;
    switch (type & 0x0F) {
    case MB_OKCANCEL:
        buttons = {{IDOK, "OK", QMessageBox::AcceptRole}, {IDCANCEL, "Abbrechen", QMessageBox::RejectRole}};
        break;
    case MB_YESNO:
        buttons = {{IDYES, "&Ja", QMessageBox::YesRole}, {IDNO, "&Nein", QMessageBox::NoRole}};
        break;
    case MB_YESNOCANCEL:
        buttons = {{IDYES, "&Ja", QMessageBox::YesRole},
                   {IDNO, "&Nein", QMessageBox::NoRole},
                   {IDCANCEL, "Abbrechen", QMessageBox::RejectRole}};
        break;
    default:
        buttons = {{IDOK, "OK", QMessageBox::AcceptRole}};
        break;
    }
    int defaultAnswer = DefaultAnswer(type);
    std::vector<std::pair<QAbstractButton *, int>> map;
    for (const Button &b : buttons) {
        QPushButton *pb = box.addButton(QString::fromUtf8(b.label), b.role);
        map.emplace_back(pb, b.answer);
        if (b.answer == defaultAnswer)
            box.setDefaultButton(pb);
    }
    // Escape answers Cancel where there is one, No in a yes/no box, else OK.
    int escapeAnswer = (type & 0x0F) == MB_YESNO ? IDNO : (type & 0x0F) == MB_OK ? IDOK : IDCANCEL;
    for (auto &[button, answer] : map)
        if (answer == escapeAnswer)
            box.setEscapeButton(button);
    box.exec();
    if (!owner)
        return escapeAnswer;
    QAbstractButton *clicked = owner->clickedButton();
    int result = escapeAnswer;
    for (auto &[button, answer] : map)
        if (button == clicked)
            result = answer;
    delete owner.data();
    return result;
}

void CQtUiHooks::Beep() {
    ++m_beeps;
    QApplication::beep();
}

bool CQtUiHooks::PumpMessage() {
    QCoreApplication::processEvents();
    return !m_cancel;
}

void CQtUiHooks::PostCommand(unsigned commandId) {
    if (m_commandTarget)
        PostMessage(m_commandTarget.data(), WM_COMMAND, commandId, 0);
}

void CQtUiHooks::PostQuit(int exitCode) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [exitCode] { QCoreApplication::exit(exitCode); }, Qt::QueuedConnection);
}

bool CQtUiHooks::GetClipboardText(CString &text) {
    text.Empty();
    QClipboard *clip = QGuiApplication::clipboard();
    const QMimeData *data = clip ? clip->mimeData() : nullptr;
    if (!data || !data->hasText())
        return false;
    text = FromQString(data->text());
    return true;
}

bool InstallGermanTranslations(QCoreApplication &app) {
    auto *translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::German, QLocale::Germany), "qtbase", "_",
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}
