// What the user reads when an update, a save or the data folder fails, in the language chosen with the
// flags: the real window offscreen with the shipped language files, real message boxes, a local site that
// is down, and Qt's file dialog behind the print dialog.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/settings.h"
#include "assembly/startup.h"
#include "gui/printing.h"
#include "gui/qt_runtime.h"
#include "online/downloads.h"
#include "online/online.h"
#include "platform/ini.h"
#include "platform/opener.h"
#include "platform/runtime.h"
#include "sheets/sheets.h"
#include "tests/gui/gui_support.h"
#include "tests/support/fakes.h"
#include "tests/support/http_server.h"

namespace {

namespace fs = std::filesystem;

// The program's words for each language: 0 French, 1 English, 2 Spanish.
struct Words {
    // Texts whose %1 is filled by With. The other fields are whole messages or the cause line that
    // follows a "%1" message.
    const char* dataFolder;  // %1: the folder
    const char* fileInTheWay;
    const char* restored;
    const char* connection;
    const char* notSaved;  // %1: the file
    const char* missing;
    const char* notAllowed;
    const char* diskFull;
    const char* readOnly;
    const char* readOnlyDisk;
    const char* folderInTheWay;
    const char* linkLoop;
    const char* changesNotSaved;
    const char* save;
    const char* panel;
};

// Indexed by the test parameter: 0 French, 1 English, 2 Spanish. Each initializer lists its texts
// in the field order of Words.
const Words kWords[] = {
    {"Zenkor ne peut pas utiliser son dossier de données %1.", "%1 est un fichier, pas un dossier.",
     "Le fichier Zenkor2024.ini manquait : sa copie de sauvegarde Zenkor2024.BU a été remise à sa place.",
     "Erreur de connexion !", "Le fichier %1 n'a pas pu être enregistré.",
     "Un dossier de son chemin n'existe pas.", "Vous n'avez pas le droit d'écrire à cet endroit.",
     "Le disque est plein.", "Le fichier Zenkor2024.ini est en lecture seule.",
     "Le disque est en lecture seule.", "Zenkor2024.ini est un dossier, pas un fichier.",
     "Zenkor2024.ini est un lien symbolique qui renvoie à lui-même.",
     "Les modifications n'ont pas pu être enregistrées.", "Sauve", "Mise à jour fichier."},
    {"Zenkor cannot use its data folder %1.", "%1 is a file, not a folder.",
     "The file Zenkor2024.ini was missing: its backup Zenkor2024.BU has been put back in its place.",
     "Connection error!", "The file %1 could not be saved.", "A folder on its path does not exist.",
     "You are not allowed to write there.", "The disk is full.", "The file Zenkor2024.ini is read-only.",
     "The disk is read-only.", "Zenkor2024.ini is a folder, not a file.",
     "Zenkor2024.ini is a symbolic link that leads back to itself.", "The changes could not be saved.",
     "Save", "File update"},
    {"Zenkor no puede usar su carpeta de datos %1.", "%1 es un archivo, no una carpeta.",
     ("Faltaba el archivo Zenkor2024.ini: su copia de seguridad Zenkor2024.BU se ha vuelto a poner en su "
      "lugar."),
     "¡Error de conexión!", "No se ha podido guardar el archivo %1.", "Una carpeta de su ruta no existe.",
     "No tiene permiso para escribir ahí.", "El disco está lleno.",
     "El archivo Zenkor2024.ini es de solo lectura.", "El disco es de solo lectura.",
     "Zenkor2024.ini es una carpeta, no un archivo.",
     "Zenkor2024.ini es un enlace simbólico que remite a sí mismo.", "No se han podido guardar los cambios.",
     "Guardar", "Actualización del archivo"},
};

// Replaces every %1 with the value, so a text without %1 comes back unchanged.
QString With(const char* text, const std::string& value) {
    return QString::fromUtf8(text).replace(QStringLiteral("%1"), QString::fromStdString(value));
}

// Parameterised by language number. The constructor copies the data and the three language files
// into the sandbox, installs the Qt dialogs and language handler, and saves the "langue" setting
// before any window exists so the window opens in that language.
class FailureWords : public ::testing::TestWithParam<int> {
  protected:
    FailureWords() {
        for (const char* file : {"Zenkor2024.ini", "Elim2024.ini", "langFr.txt", "langEn.txt", "langSp.txt"})
            sandbox.copyDataFile(file);
        gui::InstallDialogs();
        gui::InstallLanguageHandler();
        EXPECT_TRUE(zenkor::SaveSetting("langue", std::to_string(GetParam())));
    }
    // Clears the write fault first so that unloading the window can write normally. It then
    // restores the sandbox's dialogs and the default site host for the next test, and flushes
    // deferred deletes.
    ~FailureWords() override {
        platform::SetWriteFault(nullptr);
        zenkor::ReleaseSheets();
        zenkor::ReleaseUpdateConfirmation();
        if (w && !w->unloaded()) w->unload();
        w.reset();
        platform::SetDialogs(sandbox.dialogs);
        platform::SetSiteHost("www.valmirade.example");
        gui_testing::FlushDeletes();
    }
    // Prefix for the dialog watcher's name and for screenshot file names.
    std::string name() const { return GetParam() == 0 ? "fr" : GetParam() == 1 ? "en" : "es"; }

    gui_testing::KeepModuleData moduleData;
    testing_support::Sandbox sandbox;
    online_testing::HttpServer server;
    std::unique_ptr<zenkor::Zenkor> w;
};

// Each failure is provoked in turn, and its expected text is pushed in the order the message boxes
// must appear. The watcher's records are then compared one by one against that list, together with
// their widths and titles.
TEST_P(FailureWords, TheUpdateTheSaveAndTheDataFolderSpeakTheLanguageChosen) {
    // The watcher records every message box shown: its text, title, width and the width of its
    // title.
    const Words& words = kWords[GetParam()];
    gui_testing::DialogWatcher watcher(name() + "_failure");
    std::vector<QString> expected;
    int score = 0;
    // Each call changes a score, so the save has something to write. It then clicks the save
    // button and expects "file not saved" followed by the cause on a second line.
    const auto save = [&](const std::string& cause) {
        (*w)("ButA", 0).setText(std::to_string(++score));  // a save with something to write
        (*w)("Command3").raiseClick();
        expected.push_back(With(words.notSaved, "Zenkor2024.ini") + "\n" + QString::fromStdString(cause));
    };

    // A data folder with a file in its way, before any window.
    {
        // XDG_DATA_HOME points at a plain file, so the data folder <share>/Zenkor cannot be made.
        // The message names that folder, then the file in its way.
        const fs::path inTheWay = sandbox.folder() / "share";
        sandbox.writeFile("share", "x");
        testing_support::ScopedEnv data("XDG_DATA_HOME", inTheWay.c_str());
        EXPECT_FALSE(zenkor::UseDataFolder());
        expected.push_back(With(words.dataFolder, (inTheWay / "Zenkor").string()) + "\n" +
                           With(words.fileInTheWay, inTheWay.string()));
    }

    // The backup of an interrupted update put back at start-up, then an update while the site is down.
    fs::rename(sandbox.folder() / "Zenkor2024.ini", sandbox.folder() / "Zenkor2024.BU");
    // With the only file renamed to its backup, start-up puts the backup back and says so. The
    // first update then goes to a host that refuses connections.
    platform::SetSiteHost(online_testing::HttpServer::closedHost());
    w = std::make_unique<zenkor::Zenkor>();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(gui_testing::ViewOf(*w).window()));
    expected.push_back(QString::fromUtf8(words.restored));
    gui_testing::ConfirmUpdate(*w);
    // The expected text for this step is pushed after the wait, so the wait ends once the watcher
    // has one message more than is expected so far.
    EXPECT_TRUE(QTest::qWaitFor([&] { return watcher.seen.size() == expected.size() + 1; }, 5000));
    expected.push_back(QString::fromUtf8(words.connection));
    // An update that the disk cannot hold says so: no connection would have helped.
    server.answer("/Zenkor2024.ini", online_testing::PublishedEdition());
    platform::SetSiteHost(server.host());
    // The update's download succeeds, but its "write" step fails with ENOSPC, so the message is
    // about saving and the full disk, not the connection.
    platform::SetWriteFault(
        [](std::string_view step, const fs::path&) { return step == "write" ? ENOSPC : 0; });
    gui_testing::ConfirmUpdate(*w);
    EXPECT_TRUE(QTest::qWaitFor([&] { return watcher.seen.size() == expected.size() + 1; }, 5000));
    platform::SetWriteFault(nullptr);
    expected.push_back(With(words.notSaved, "Zenkor2024.ini") + "\n" + QString::fromUtf8(words.diskFull));

    // "Sauve" failing for each common cause.
    const fs::path file = sandbox.folder() / "Zenkor2024.ini";
    // Each errno is injected at the "open" step of the save. The user must read the cause matching
    // it: EACCES for not allowed, ENOSPC for a full disk, EROFS for a read-only disk.
    for (const auto& [error, cause] : std::vector<std::pair<int, const char*>>{
             {EACCES, words.notAllowed}, {ENOSPC, words.diskFull}, {EROFS, words.readOnlyDisk}}) {
        platform::SetWriteFault(
            [error](std::string_view step, const fs::path&) { return step == "open" ? error : 0; });
        save(cause);
    }
    platform::SetWriteFault(nullptr);
    // With no injected fault, real file-system states follow: a read-only file, a link into a
    // folder that does not exist, two links pointing at each other, and a folder named like the
    // file.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    save(words.readOnly);
    fs::remove(file);
    fs::create_symlink(sandbox.folder() / "gone" / "Zenkor2024.ini", file);
    save(words.missing);
    fs::remove(file);
    fs::create_symlink(sandbox.folder() / "Autre.ini", file);
    fs::create_symlink(file, sandbox.folder() / "Autre.ini");
    save(words.linkLoop);
    fs::remove(file);
    fs::create_directory(file);
    save(words.folderInTheWay);
    // The update panel's save.
    (*w)("Command18").raiseClick();
    // The update panel's own save fails on the folder left in the file's place, under its own
    // heading.
    expected.push_back(QString::fromUtf8(words.changesNotSaved) + "\n" +
                       QString::fromUtf8(words.folderInTheWay));

    // One message per expected entry, with no extra box and none lost.
    ASSERT_EQ(watcher.seen.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(watcher.seen[i].text.toStdString(), expected[i].toStdString());
        // The whole title shows, with room for the title bar's icon and buttons.
        EXPECT_GE(watcher.seen[i].width, watcher.seen[i].titleWidth + 140)
            << watcher.seen[i].title.toStdString();
    }
    // Entries 2 and 3 are the two update failures (connection, full disk). The boxes after them
    // and before the last come from the save button, and the last from the update panel.
    EXPECT_EQ(watcher.seen[2].title, "Valmirade 2024");
    EXPECT_EQ(watcher.seen[3].title, "Valmirade 2024");
    for (size_t i = 4; i + 1 < expected.size(); ++i)
        EXPECT_EQ(watcher.seen[i].title, QString::fromUtf8(words.save));
    EXPECT_EQ(watcher.seen.back().title, QString::fromUtf8(words.panel));
}

// The file dialog behind the print dialog's file choice names a folder and shows its columns whole in the
// language chosen.
TEST_P(FailureWords, TheFileDialogOfThePrintDialogSpeaksTheLanguageAndShowsItsColumnsWhole) {
    // Only without a default printer does the print dialog offer a file choice with a "..."
    // button, so the test needs that setup.
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a printer";
    const fs::path home = sandbox.folder() / "home";
    fs::create_directories(home / "Matches de la Valmirade");
    // HOME points at a sandbox folder, so the file dialog opens where the test's folder is.
    testing_support::ScopedEnv homeEnv("HOME", home.c_str());
    gui::InstallPrinter();
    // Unset for the test, then restored to its previous state or unset again at the end.
    const QByteArray previousPdf = qgetenv("ZENKOR_PRINT_PDF");
    qunsetenv("ZENKOR_PRINT_PDF");
    w = std::make_unique<zenkor::Zenkor>();
    w->show();

    QString folderType;
    std::vector<std::string> cut;
    bool seen = false;
    QTimer timer;
    // Polls every 20 ms for the modal dialog on top. At the print dialog it presses "..." once; at
    // the file dialog it measures the columns and rejects; back at the print dialog, after
    // browsing, it rejects that too.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* print = qobject_cast<QPrintDialog*>(modal)) {
            if (print->property("browsed").toBool()) {
                print->reject();
                return;
            }
            for (auto* button : print->findChildren<QToolButton*>()) {
                if (button->isVisible() && button->text() == "...") {
                    print->setProperty("browsed", true);
                    // Clicked from the event loop, so this slot returns before the file dialog's
                    // own modal loop starts.
                    QTimer::singleShot(0, button, &QToolButton::click);
                    return;
                }
            }
        }
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (dialog == nullptr || !dialog->isVisible()) return;
        auto* model = dialog->findChild<QFileSystemModel*>();
        auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        if (model == nullptr || view == nullptr) return;
        const QModelIndex folder =
            model->index(QString::fromStdString((home / "Matches de la Valmirade").string()));
        // Waits until the model has listed the folder and filled its type column (column 2).
        if (!folder.isValid() || model->data(folder.siblingAtColumn(2)).toString().isEmpty()) return;
        QTest::qWait(200);  // the dialog fits its columns once the folder is listed
        folderType = model->data(folder.siblingAtColumn(2)).toString();
        QHeaderView* header = view->header();
        // Column 0 is the name; each later column must be at least as wide as its heading or the
        // folder's value, plus 8 pixels.
        for (int column = 1; column < header->count(); ++column) {
            const QString heading = model->headerData(column, Qt::Horizontal).toString();
            const QString value = model->data(folder.siblingAtColumn(column)).toString();
            const int needed = std::max(header->fontMetrics().horizontalAdvance(heading),
                                        view->fontMetrics().horizontalAdvance(value));
            if (header->sectionSize(column) < needed + 8)
                cut.push_back(heading.toStdString() + " (" + std::to_string(header->sectionSize(column)) +
                              " < " + std::to_string(needed + 8) + ")");
        }
        EXPECT_TRUE(gui_testing::SaveScreenshot(dialog, name() + "_file_dialog.png"));
        seen = true;
        dialog->reject();
    });
    timer.start(20);
    (*w)("Command21").raiseClick();
    (*zenkor::CurrentStats())("Command5").raiseClick();
    timer.stop();

    EXPECT_TRUE(seen);
    const char* folderWord[] = {"Dossier", "Folder", "Carpeta"};
    EXPECT_EQ(folderType.toStdString(), folderWord[GetParam()]);
    EXPECT_TRUE(cut.empty()) << cut.front();
    if (previousPdf.isNull()) {
        qunsetenv("ZENKOR_PRINT_PDF");
    } else {
        qputenv("ZENKOR_PRINT_PDF", previousPdf);
    }
}

// Names the three instances by language instead of by 0, 1 and 2.
INSTANTIATE_TEST_SUITE_P(Languages, FailureWords, ::testing::Values(0, 1, 2), [](const auto& info) {
    return std::string(info.param == 0 ? "French" : info.param == 1 ? "English" : "Spanish");
});

}  // namespace
