#pragma once

class QCommandLineParser;

// tsbuild --export-pdf FILE [--page-size A4|Letter] [--with-screens] [--no-warnings] PROJECT.tsp: the
// form on paper, as a PDF with its text as text. Like the screens it runs on an application object of
// its own (fonts need Qt GUI), so main hands it the command line before making one.

// Whether the command line asks for the paper form (or sets one of its options).
bool paperRequested(int argc, char* argv[]);
// Runs the command and returns the exit code: 0 written, 1 wrong usage, 2 the project cannot be read,
// 3 the review found errors (warnings alone do not count), 4 the file was refused or could not be written.
int runPaper(int argc, char* argv[]);
// Lists the paper form's options in the main command's help.
void addPaperHelp(QCommandLineParser& parser);
