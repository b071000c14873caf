#pragma once
// Lays out the node template of one LID (or of one alternative of a union) from its field
// description, breadth first, so that a node's children are contiguous and a record's nodes are
// one block copied from the template (CSimNvramNodes).
#include <deque>

#include <QByteArray>
#include <QVector>

#include "sim/nvram/CSimNvramNodes.h"

class CSimNvTemplateBuilder {
public:
    explicit CSimNvTemplateBuilder(SSimNvTemplate* tmpl) : m_tmpl(tmpl) {}

    // The root: a structure named name over members, at offset rootOffset.
    void Build(const QByteArray& name, const QVector<SSimNvramField>& members, int rootOffset, int size);

private:
    // How the children of a def come about, while the template is laid out breadth first.
    struct SPending {
        int def = 0;
        const QVector<SSimNvramField>* members = nullptr;  // a structure's members
        const SSimNvramField* array = nullptr;             // an array's elements
        int base = 0;                                      // offset of the def in the template
    };

    void Expand(const SPending& pending);

    // whole: the field as declared (an array stays an array); else one element of it.
    void AddField(const SSimNvramField& field, const QByteArray& name, int offset, bool whole);

    SSimNvTemplate* m_tmpl;
    std::deque<SPending> m_queue;
};
