// Helpers for driving forms through their Qt views.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "gui/form_view.h"
#include "online/downloads.h"
#include "online/online.h"
#include "platform/control.h"
#include "qualifiers/qualifiers.h"
#include "sheets/sheet_windows.h"
#include "tests/support/restore.h"

namespace gui_testing {

inline gui::FormView& ViewOf(platform::Form& form) {
    gui::FormView* view = gui::FormView::of(form);
    if (!view) throw std::runtime_error("form has no view: " + form.name());
    return *view;
}

template <typename W = QWidget>
W* WidgetOf(platform::Control& control) {
    gui::FormView* view = gui::FormView::of(control.form());
    return view ? qobject_cast<W*>(view->widget(control)) : nullptr;
}

// "Mise à jour" as the user makes it: confirmed in its window, then waited for to its end.
inline void ConfirmUpdate(zenkor::Zenkor& w) {
    QTimer::singleShot(100, [] {
        zenkor::FREC* frec = zenkor::CurrentUpdateConfirmation();
        ASSERT_NE(frec, nullptr);
        QTest::mouseClick(WidgetOf((*frec)("Command1")), Qt::LeftButton);
    });
    w("Command8").raiseClick();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !zenkor::online_detail::DownloadsOf(w).update; }, 10000));
}

// Views delete themselves later; let them go between tests.
inline void FlushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Screenshots are kept beside the test executable, in the build folder.
inline std::filesystem::path ArtifactPath(const std::string& name) {
    std::error_code ec;
    auto folder = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "artifacts";
    std::filesystem::create_directories(folder, ec);
    return folder / name;
}

// Writes a screenshot of the window; it counts only when the whole picture reads back from its file.
inline ::testing::AssertionResult SaveScreenshot(QWidget* window, const std::string& name) {
    const QPixmap shot = window->grab();
    if (shot.isNull()) return ::testing::AssertionFailure() << "nothing to grab for " << name;
    const QString file = QString::fromStdString(ArtifactPath(name).string());
    if (!shot.save(file)) return ::testing::AssertionFailure() << "could not write " << file.toStdString();
    const QImage written(file);
    if (written.size() != shot.size())
        return ::testing::AssertionFailure()
               << file.toStdString() << " reads back as " << written.width() << "x" << written.height()
               << ", not " << shot.width() << "x" << shot.height();
    return ::testing::AssertionSuccess();
}

// The program's module data outlives its windows; a window test leaves it as it found it.
struct KeepModuleData {
    testing_support::Restore<std::array<std::string, 101>> messages{zenkor::LangMessages()};
    testing_support::Restore<std::array<std::string, 25>> groupOrder{zenkor::GroupOrderTeams()};
    testing_support::Restore<std::array<std::string, 261>> fixtures{zenkor::QualifierFixtures()};
    testing_support::Restore<int> played{zenkor::QualifierPlayedCount()};
    testing_support::Restore<int> fixtureCount{zenkor::QualifierFixtureCount()};
    testing_support::Restore<zenkor::WebLinks> links{zenkor::OnlineLinks()};
};

// What one dialog showed: its kind ("message", "print", "progress"), title, texts and buttons, its width
// and its title's in a title bar's bold font.
struct Seen {
    std::string kind;
    QString title;
    QString text;         // a message box's own text
    QStringList texts;    // every visible label
    QStringList buttons;  // without their '&'
    int width = 0;
    int titleWidth = 0;
};

// Meets the program's modal windows as they come (each runs its own event loop, so the test's code
// waits behind it): keeps what each showed, with a screenshot NAME_N_KIND.png (under a real X server,
// the window with its title bar too), and answers it: a message box by its No, else its first accepting
// button; the progress window by Cancel; the print dialog by its rejection. Only message boxes unless
// told otherwise.
class DialogWatcher {
  public:
    explicit DialogWatcher(std::string name, bool everyKind = false)
        : name_(std::move(name)), everyKind_(everyKind) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start(20);
    }
    std::vector<Seen> seen;

  private:
    static QString plain(QString text) { return text.remove(QLatin1Char('&')); }

    void look() {
        QWidget* modal = QApplication::activeModalWidget();
        // A dialog may take the place in memory of the one before: each is marked once seen.
        if (modal == nullptr || modal->property("seen").toBool() || !modal->isVisible()) return;
        Seen s;
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box) s.kind = "message";
        if (everyKind_ && qobject_cast<QPrintDialog*>(modal)) s.kind = "print";
        if (everyKind_ && qobject_cast<QProgressDialog*>(modal)) s.kind = "progress";
        if (s.kind.empty()) return;
        modal->setProperty("seen", true);
        s.title = modal->windowTitle();
        if (box) s.text = box->text();
        QFont bold = modal->font();
        bold.setBold(true);
        s.width = modal->width();
        s.titleWidth = QFontMetrics(bold).horizontalAdvance(s.title);
        for (auto* label : modal->findChildren<QLabel*>()) {
            if (label->isVisible() && !label->text().isEmpty()) s.texts << plain(label->text());
        }
        QAbstractButton* answer = nullptr;
        for (auto* button : modal->findChildren<QAbstractButton*>()) {
            if (!button->isVisible() || button->text().isEmpty()) continue;
            s.buttons << plain(button->text());
            if (box) {
                const auto role = box->buttonRole(button);
                if (role == QMessageBox::NoRole || (answer == nullptr && role == QMessageBox::AcceptRole))
                    answer = button;
            } else if (s.kind == "progress") {
                answer = button;  // its only button, Cancel
            }
        }
        const std::string shot = name_ + "_" + std::to_string(seen.size()) + "_" + s.kind;
        EXPECT_TRUE(SaveScreenshot(modal, shot + ".png"));
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            QTest::qWait(400);
            const QRect frame = modal->frameGeometry();
            modal->screen()
                ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
                .save(QString::fromStdString(ArtifactPath(shot + "_framed.png").string()));
        }
        seen.push_back(s);
        if (auto* print = qobject_cast<QPrintDialog*>(modal)) {
            print->reject();
        } else if (answer != nullptr) {
            answer->click();
        } else if (box) {
            box->buttons().front()->click();
        }
    }

    std::string name_;
    bool everyKind_;
    QTimer timer_;
};

}  // namespace gui_testing
