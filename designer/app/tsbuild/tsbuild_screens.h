#pragma once

class QCommandLineParser;

// tsbuild --screens DIR [--zoom N] PROJECT.tsp: the handheld's screens as pictures, one PNG per
// question. It runs on its own application object (drawing text needs Qt GUI), so main hands it
// the command line before making its own.

// Whether the command line asks for screens (or sets their zoom).
bool screensRequested(int argc, char* argv[]);
// Runs the screens command and returns the exit code: 0 written, 1 wrong usage, 2 the project
// cannot be read, 4 a picture or the folder could not be written.
int runScreens(int argc, char* argv[]);
// Lists --screens and --zoom in the main command's help.
void addScreensHelp(QCommandLineParser& parser);
