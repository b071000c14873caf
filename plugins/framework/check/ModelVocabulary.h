#pragma once
// What a page model, its designer form and the binding agree on without any widget: the kinds
// of value a trait may name and which of them carry limits, the object names that take part in
// binding and the model paths they stand for, and the longest list a model may hold. The model
// checker (quil-model-lint) reads files only, so it takes these from here rather than from the
// binder table, whose rows give each kind its widget.
#include <QString>

namespace binding {

// A kind of value a trait's "dataType" may name: the model's view of value_kinds' description.
struct SDataKind {
    const char* dataType;
    bool hasLimits;  // the trait's value holds "min" and "max"
};

// Every kind; the binder table has one row per kind.
const SDataKind* DataKinds(int* count);
// The kind named `dataType`; null for a name no kind has.
const SDataKind* FindDataKind(const QString& dataType);

// Whether a model may name `dataType` (a kind some row binds).
bool IsKnownDataType(const QString& dataType);

// Whether the trait's value of `dataType` holds limits ("min" and "max").
bool HasLimits(const QString& dataType);

// "cmdIf_request_group1_memberProperty_band" -> "cmdIf.request.group1.memberProperty.band".
QString PathOfObjectName(const QString& objectName);

// A widget takes part in binding when its name holds "cmdIf_" or "calDataIf_".
bool IsBindingName(const QString& objectName);

// Whether a combo box of that name is a calibration-data selector: one of the config part's
// (not its caption), or one the form declares one (the property "calDataSelector"), a test
// page's setting that chooses the item's part. On a fresh calibration-data page each selector
// publishes the entry it shows, as if chosen.
bool IsSelectorName(const QString& objectName, bool declaredSelector);

// A model's lists and publish lists hold at most this many entries; a page cuts longer ones.
constexpr int kMaxModelListEntries = 255;

}  // namespace binding
