#include "View/CImeiLineEditDelegate.h"
#include "ImeiWriterLogging.h"

#include "View/CImeiLineEdit.h"

#include <QDebug>
#include <QRegExpValidator>

CImeiLineEditDelegate::CImeiLineEditDelegate() : QStyledItemDelegate(nullptr) {}

QWidget* CImeiLineEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const
{
    Q_UNUSED(option);
    auto* editor = new CImeiLineEdit(parent);
    editor->setStyleSheet(QStringLiteral("QToolTip {border: 0px; background-color: #F5D402; color: black}"));
    connect(editor, &QLineEdit::textChanged, editor, &CImeiLineEdit::Slot_TextChanged);
    // At most 18 digits or blanks: one more than the spaced form of 14 digits, so the editor
    // sees the overflow and takes it back.
    editor->setValidator(new QRegExpValidator(
        QRegExp(QStringLiteral("^[\\d\\s]{,18}$"), Qt::CaseSensitive, QRegExp::RegExp), editor));
    editor->SetMaxInputLen(m_maxInputLen);
    editor->setProperty(kRowProperty, index.row());
    if (parent)
        parent->setCursor(Qt::ArrowCursor);
    return editor;
}

void CImeiLineEditDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString text = index.model()->data(index, Qt::EditRole).toString();
    qCDebug(lcImeiWriter).noquote() << QStringLiteral("setEditorData: ") + text;
    if (auto* lineEdit = qobject_cast<QLineEdit*>(editor))
        lineEdit->setText(text);
}

void CImeiLineEditDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* lineEdit = qobject_cast<QLineEdit*>(editor);
    if (!lineEdit)
        return;
    qCDebug(lcImeiWriter).noquote() << QStringLiteral("setModelData: ") + lineEdit->text();
    model->setData(index, lineEdit->text(), Qt::EditRole);
}

void CImeiLineEditDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                 const QModelIndex& index) const
{
    Q_UNUSED(index);
    editor->setGeometry(option.rect);
}
