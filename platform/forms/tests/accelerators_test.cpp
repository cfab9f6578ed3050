/*
 * Checks accelerator_clashes on small windows: which controls count, how clashes are named and
 * ordered, and that a menu bar's titles, each menu's items and a window's controls are judged
 * apart.
 */
#include "forms_testing/accelerators.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <gmock/gmock.h>

namespace trv::forms::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Creates a W with the text, parented to the window and added to its layout; the window must
// already have a layout.
template <class W>
W* Add(QWidget& window, const QString& text) {
    auto* w = new W(text, &window);
    window.layout()->addWidget(w);
    return w;
}

TEST(Accelerators, ControlsThatShareALetterAreNamedByIt) {
    QWidget window;
    new QVBoxLayout(&window);
    Add<QPushButton>(window, "&Save");
    Add<QCheckBox>(window, "&set as default");  // the letter's case does not count
    Add<QRadioButton>(window, "Fish && &Chips");
    Add<QPushButton>(window, "&Close");
    Add<QGroupBox>(window, "&Options");
    Add<QPushButton>(window, "&Open");
    Add<QPushButton>(window, "&Índice");
    Add<QPushButton>(window, "&índices");
    auto* tabs = new QTabBar(&window);
    window.layout()->addWidget(tabs);
    tabs->addTab("&Talk");
    tabs->addTab("&Tree");
    // "Í" and "í" share one upper-cased entry that sorts after the ASCII letters, and the "&&"
    // before "&Chips" does not hide its C.
    EXPECT_THAT(accelerator_clashes(window),
                ElementsAre("C: Fish && &Chips | &Close", "O: &Options | &Open", "S: &Save | &set as default",
                            "T: &Talk | &Tree", "Í: &Índice | &índices"));
}

TEST(Accelerators, OnlyWhatTheUserCanReachCounts) {
    QWidget window;
    new QVBoxLayout(&window);
    Add<QPushButton>(window, "&Add");
    Add<QPushButton>(window, "&Apply")->hide();          // a hidden control
    Add<QLabel>(window, "&Address");                     // a label that leads nowhere
    auto* buddy = Add<QLabel>(window, "&Note");
    // With a buddy the label's letter counts; it clashes with Next once the panel shows.
    buddy->setBuddy(Add<QLineEdit>(window, ""));
    Add<QPushButton>(window, "&&Nothing");               // no letter at all
    Add<QPushButton>(window, "Nowhere");
    auto* panel = new QWidget(&window);
    window.layout()->addWidget(panel);
    // Hiding the panel hides its button as far as the window is concerned, though the button
    // itself was never hidden.
    panel->hide();
    new QPushButton("&Next", panel);                     // on a hidden panel
    EXPECT_THAT(accelerator_clashes(window), IsEmpty());

    // Visibility is judged relative to the window, which is never shown itself.
    panel->show();
    EXPECT_THAT(accelerator_clashes(window), ElementsAre("N: &Note | &Next"));
}

TEST(Accelerators, AMenuBarsTitlesAndEachMenuHaveTheirOwnLetters) {
    QMainWindow window;
    auto* file = window.menuBar()->addMenu("&File");
    file->addAction("&Copy");
    file->addAction("&Cut");
    file->addSeparator();
    file->addAction("&Clear")->setVisible(false);
    file->addAction("&File name");  // a menu's items do not meet the menu bar's titles
    window.menuBar()->addMenu("F&ormat");
    // A hidden menu is a hidden action on the bar, so its F is left out.
    window.menuBar()->addMenu("&Format")->menuAction()->setVisible(false);
    auto* view = window.menuBar()->addMenu("&Fullscreen");
    view->addAction("&Zoom");
    window.setCentralWidget(new QPushButton("&Zoom in", &window));  // nor the window's controls

    // The O of Format and the letters of menu items and of the central button do not join the
    // bar's F.
    EXPECT_THAT(accelerator_clashes(window), ElementsAre("F: &File | &Fullscreen"));
    EXPECT_THAT(accelerator_clashes(*file), ElementsAre("C: &Copy | &Cut"));
    EXPECT_THAT(accelerator_clashes(*view), IsEmpty());
}

}  // namespace
}  // namespace trv::forms::testing
