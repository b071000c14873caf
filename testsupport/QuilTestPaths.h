#pragma once

// Where the checkout, the calling test folder's fixtures and the built programs are. The values
// live in one generated source per test or bench program (quil_add_checkout_paths; the support
// library's program runner reads BinDir() from there too) and are read at run time, so the
// compile command of the test code is the same in every checkout and a compiler cache warmed by
// one checkout serves a fresh clone in another folder.
namespace quiltest {

const char* SourceDir();   // top of the checkout
const char* TestDataDir(); // data/ of the test folder
const char* BinDir();      // the programs of this build
const char* PluginDir();   // the plug-ins of this build
const char* VisaDir();     // the instrument-runtime stand-ins of this build
const char* ReleaseBinDir(); // the optimised programs of the release build beside this one (may be missing)

} // namespace quiltest
