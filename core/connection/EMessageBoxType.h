#pragma once
// Kinds of message box a non-GUI controller can ask its window for.
enum EMessageBoxType {
    EMessageBoxType_Info = 1,
    EMessageBoxType_Warning = 2,
    EMessageBoxType_WarningPlainText = 3,  // like a warning, main text shown without rich-text wrapping
    EMessageBoxType_Error = 4,
    EMessageBoxType_Question = 5,
};
