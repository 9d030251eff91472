#pragma once

namespace netrel {

class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm7;

// The seven windows of the program, filled in as start-up creates them in
// this order. Every window gets this table through its constructor and
// reaches the windows it talks to through it; a window created later is
// still null while an earlier window's constructor runs.
struct Forms
{
    TForm1 *Form1 = nullptr; // main window
    TForm2 *Form2 = nullptr; // knowledge test
    TForm3 *Form3 = nullptr; // about
    TForm4 *Form4 = nullptr; // work window
    TForm5 *Form5 = nullptr; // network editor
    TForm6 *Form6 = nullptr; // editor hint window
    TForm7 *Form7 = nullptr; // comparison
};

} // namespace netrel
