#pragma once
// The program's own messages before the tool log is open. Qt's default output would print the
// debug lines of the first steps (the tool log's own start among them) on stderr, where a
// script reads only errors; they wait in memory instead and go into the tool log file once it
// is open. Warnings and worse are printed on stderr at once as well, as Qt would.
class CEarlyMessages {
public:
    // Installs the holding message handler.
    static void Hold();
    // Called once the tool log has installed its handler: the held messages go through it, in
    // their order. Nothing happens while the holding handler is still the installed one.
    static void HandOver();
};
