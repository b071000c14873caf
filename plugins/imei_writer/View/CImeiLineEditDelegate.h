#pragma once
// The editor of the IMEI column: one CImeiLineEdit per edit, taking digits and blanks only, and
// the cell keeps the text as the editor shows it (spaced in groups of four).
#include <QStyledItemDelegate>

class CImeiLineEditDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // The row of the cell an editor was opened for, kept on the editor.
    static constexpr const char* kRowProperty = "imeiRow";

    CImeiLineEditDelegate();

    void SetEditorMaxInputLen(int length) { m_maxInputLen = length; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

private:
    int m_maxInputLen = 17;
};
