#pragma once

namespace netrel {

class MainWindow;
class QuizWindow;
class AboutWindow;
class WorkWindow;
class EditorWindow;
class HintWindow;
class ComparisonWindow;
class ExplorationWindow;

// The windows of the program, filled in as start-up creates them in
// this order. Every window gets this table through its constructor and
// reaches the windows it talks to through it; a window created later is
// still null while an earlier window's constructor runs.
struct WindowTable
{
    MainWindow *mainWindow = nullptr;               // main window
    QuizWindow *quizWindow = nullptr;               // knowledge test
    AboutWindow *aboutWindow = nullptr;             // about
    WorkWindow *workWindow = nullptr;               // work window
    EditorWindow *editorWindow = nullptr;           // network editor
    HintWindow *hintWindow = nullptr;               // editor hint window
    ComparisonWindow *comparisonWindow = nullptr;   // comparison
    ExplorationWindow *explorationWindow = nullptr; // exploration of one experiment
};

} // namespace netrel
