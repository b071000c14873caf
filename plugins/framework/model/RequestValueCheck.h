#pragma once
// Whether a request's member values can be read as the page model they come with says. The
// request builders read a text that is no number as 0 and an entry the list does not offer as
// -1: a value they cannot read would be sent to the handset as a zero. A console tool checks
// the request before the handset is connected, so such a value is refused with nothing sent.
#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QSet>
#include <QString>

namespace request_check {

// What a page's form binds, as far as its request goes (page_form reads it from the form). A
// request for a page whose form is not `known` counts every member as shown in a box of its own.
struct SPageForm {
    bool known = false;
    // The model paths of the widgets that take part in binding
    // ("cmdIf.request.group1.memberProperty.band"; a table: its group's path).
    QSet<QString> boxes;
    // Of them the lists that publish the entry they show on a fresh page, as if chosen (the
    // calibration-data selectors).
    QSet<QString> selectors;
    // What a box shows where binding leaves it as its form made it (a member its model does not
    // support, "defaultSupport" 0): the first entry of a list the form fills, else nothing; a
    // spin box's number and a check box's state from the form; a label's text.
    QHash<QString, QString> unboundTexts;
    // The decimals of each decimal spin box as its form sets them (two where it names none); a
    // trait's own "decimals" set the box's anew on binding.
    QHash<QString, int> decimals;
    // The boxes the form itself disables (their own "enabled" false, or that of a widget they sit
    // in): binding keeps that state where a member's "defaultEnableStatus" is null.
    QSet<QString> formDisabled;
    // The boxes that sit on a page of a stacked widget whose page follows a list's choice (the
    // form's "stack follows selector" rule): the list's model path and the page's index, the
    // entry of that index showing the box; or a check box's (the "stack follows check box" rule),
    // the value ("true" or "false") that shows the page.
    struct SStackPage {
        QString selector;
        int index = 0;
        QString shownWith;
    };
    QHash<QString, SStackPage> stackPages;
    // The boxes that are tables (an index table's widget, named by one of its group's members).
    QSet<QString> tables;
    // The members the form shows in a label: the page writes them, no person sets them.
    QSet<QString> labels;
    // The tables that offer as many columns as a count box's number (the form's "columns follow
    // count" rule): each table's path and the count box's ("cmdIf.request.group1.memberProperty.
    // channelNumber"). The request's builder reads no cell past the count.
    QHash<QString, QString> columnCounts;

    // Whether the member at `propertyPath` has a box (always, for a form not known).
    bool HasBox(const QString& propertyPath) const { return !known || boxes.contains(propertyPath); }
};

// The first byte of the text that JSON does not allow unescaped (a control character inside a
// text, or one other than a blank between the values); -1 when there is none. The JSON reader
// takes them, so a file holding them would otherwise pass for JSON.
int FirstUnescapedControl(const QByteArray& text);

// The first key that an object of the JSON text `text` names twice (the reader keeps only the
// last of them), with the path of that object ("cmdIf.request.group1.memberValue"; empty for the
// top object); false when no object repeats a key. A text that is no JSON has none.
bool FirstRepeatedKey(const QByteArray& text, QString* objectPath, QString* key);

// A text as a refusal shows it: a control character (a NUL included) as its JSON escape, so
// that nothing after it is lost on the way to the terminal.
QString Escaped(const QString& text);

// What is wrong with the first member value of `given` (a request file) that no kind of value can
// be, whatever the page's model: a "memberValue" that is no object, or a value that is neither a
// text nor a list of texts (an index table's row); empty when there is none.
QString FirstValueOfNoKind(const QJsonObject& given);

// The first key of `given` (a request file) that stands where a page model's part belongs but is
// none (a misspelt "MemberValue", a "memberValue" one level up, a member value beside the
// group's parts), named by its path with what belongs there; empty when there is none. The values
// under such a key would otherwise be dropped without a word.
QString FirstUnknownPart(const QJsonObject& given);

// The one way a console tool builds the request of a page: the page's model as the connected
// handset gives it (`pageModel`, what `model` prints for the page there), with the member values
// of `given` (the request file) laid over it, group by group of the command's and the
// calibration data's parts. Only values are taken from `given`: what it says of traits, limits,
// entries, range lists, defaults or groups is left as the handset's model has it. A value for a
// group or member the page's model has not (no such group, or a single-widget or index-table
// group without that member), or a "memberValue" that is no object, sets *refusal (the path and
// the rule) instead, as does a part of `given` the page's model has not (a key beside the
// interfaces, a group, a group's part, a member, a member's or its trait's part); the request is
// then not to be sent. CompletedRequest and
// FirstUnreadableValue then complete and judge the result as for any model.
QJsonObject ValuesOverModel(const QJsonObject& pageModel, const QJsonObject& given, QString* refusal);

// The member values of `given` (a request file) that a person set, applied as a person sets the
// page: every value of a box or a table's cells stays exactly as given, also one a fresh page
// (`fresh`, see FreshRequest) already shows, and is judged with the request's other values in
// place (its publishers' set first, as the page's order has them). Only a label's value in the
// command's request or response (a member of the "label" kind, or one `form` shows in a label)
// that the file carries exactly as a fresh page shows it is left out: a label is no box a person
// sets, and it shows what the page makes of the file's choices.
// A value the page's model has no place for stays as given, for ValuesOverModel to refuse.
QJsonObject ValuesSetByPerson(const QJsonObject& given, const QJsonObject& fresh, const SPageForm& form = SPageForm());

// What is wrong with the first value of the request that cannot be read or that the page's box
// would not hold as it stands, naming the member by its
// path and the value; empty when every value can be read. In every single-widget group of the
// model's parts that carries a "memberValue" object, each member its "memberProperty" names
// needs a text there of the member's kind: a "list" one of the entries its widget offers (the
// trait's list, or the one its publishers' values in the request pick from the value pairs; any
// text where the model holds none), a "range" a whole number (at most 32 bits, signed or not), a
// "pointRange" a finite decimal below 2^31 in size, a "boolean" "true" or "false" (a "label" any
// text). A member value without a property still has to be a text. An index table's row is a
// text or a list of texts, each cell of the row's kind (an "unsignedRange" cell in base 10 or
// 16, as the cell shows it); in a command's request a list of no more cells than the table's
// columns ("dimentionCount"), and where the form shows the group as a table a list, not one text
// (the refusal names the row and the shape the page gives it); a row the file gave for a table
// whose columns follow a count box has no more cells than the request's count (the refusal names
// the count and its value). In a command's request ("cmdIf.request") a "range" or "pointRange"
// value, and each cell of such a table row, also lies within the "min" and "max" its widget takes
// (the trait's "value", or the value pair its publishers' values in the request select; the
// refusal names the limits and the publishers' values) and is allowed by the range list
// ("rangeCheck") of those limits, which its box would replace it by another value; a list cell is
// one of the entries its trait offers; a label that shows a number on a fresh page is given a
// number. What the box shows on a fresh page is always taken. Where the model holds no limits
// for the member none are applied; responses and calibration data are not held to them. The
// rules of each kind are value_kinds'.
// A decimal of the command's request is rounded to its box's decimals (see HeldByBoxes) before
// its limits judge it, as the box rounds what it is given. With `given`, a value the file gave for
// a box a person cannot reach with the request's other values in place (one the page disables, or
// one on a stack page its list does not show, as the form says; one its model does not support
// unless it is what its form made it show; a table's cell other than what the page shows there,
// in a row the page disables or a table on a stack page not shown) is refused too, once no value
// of the file is wrong otherwise: for that box, where some choice of its publishers would let the
// box hold the value (whatever it offers now), else as that value.
// A member of a single-widget group that `form` shows no box for needs no value: the page sends
// none for it.
QString FirstUnreadableValue(const QJsonObject& model, const SPageForm& form = {});
// The same, the values `given` names (a request file's member values) judged before the others:
// a value the file gave is refused as itself, not as what it made another member show.
QString FirstUnreadableValue(const QJsonObject& model, const SPageForm& form, const QJsonObject& given);
// The same, with `freshPage` the request a fresh page sends (FreshRequest of `model`, which only
// values set or completed tell from the model it was laid over): a caller that judges many
// requests laid over one model reads it once.
QString FirstUnreadableValue(const QJsonObject& model, const SPageForm& form, const QJsonObject& given, const QJsonObject& freshPage);

// The request a page sends for `model`: in the command's request and response ("cmdIf.request",
// "cmdIf.response", both of which the page packs from its boxes), each member
// of a single-widget group without a value that has a box on `form` (every member of a form not
// known, also one the model's member list leaves out) takes the one its box shows on a fresh page
// (value_kinds::FreshText), or, where the values its publishers carry are not those of a fresh
// page or a publisher is a list that publishes its entry there (one of the form's selectors, or
// a list that took such a choice), what their choice gives it (value_kinds::ChosenText); a member
// without a box takes none, as the page packs none for it; each row an index table shows without
// a value takes its cells on a fresh page (as its publishers' choice gives them), and a row given
// fewer cells than the table's columns those past the ones given: what a request leaves out,
// member or cell, is what the window sends there. Values given are kept as they are, for
// FirstUnreadableValue to judge.
// With ECompletion::WithData the calibration data ("calDataIf.data") is completed too, as the
// boxes of a page whose button sends it show it (a register to write): calibration data a file
// carries for no page is the handset's own, never a default.
enum class ECompletion { Command, WithData };
QJsonObject CompletedRequest(const QJsonObject& model, const SPageForm& form = {}, ECompletion parts = ECompletion::Command);

// The request as the page's boxes hold it: each decimal ("pointRange") value of a single box of
// the command's request written with the decimals its box shows (the trait's, else the form's;
// none known: as given), as the box holds a number given to it ("23.123" in a box of one decimal
// sends 23.1). Its limits are those of the value given, judged before by FirstUnreadableValue.
QJsonObject HeldByBoxes(const QJsonObject& request, const SPageForm& form = {});

// The request a fresh page sends for `model`: its command parts and calibration data without their
// values, the command completed (a fresh page's data boxes show what value_kinds::FreshText gives).
QJsonObject FreshRequest(const QJsonObject& model, const SPageForm& form = {});

// Whether the box of the member at `propertyPath` (below the interface, as
// "request.group1.memberProperty.freq") was set anew in `request` against a page as `fresh` shows
// it: its value differs, or so does one of a publisher that sets it on a choice (at any remove).
// A page computes in its own code from a box set anew (its change signal), not from one it
// left as it bound it.
bool SetAnew(const QJsonObject& request, const QJsonObject& fresh, const QString& iface, const QString& propertyPath);

}  // namespace request_check
