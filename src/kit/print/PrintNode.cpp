/*
 * Builds the nodes of a print layout tree as plain values. A factory starts from a default node,
 * sets its kind and fills the fields that kind needs, so the rest keep the header's defaults.
 * Containers take their children by value and move them in. The two modifiers at the end return
 * changed copies, so calls can be nested and chained in one expression.
 */
#include "kit/print/PrintNode.h"

namespace {

PrintNode node(PrintNode::Kind kind)
{
    PrintNode node;
    node.kind = kind;
    return node;
}

PrintNode parent(PrintNode::Kind kind, QList<PrintNode> children, const PrintFlow& flow)
{
    // The local variable hides the function of the same name within its own initialiser, so the
    // call needs the leading ::.
    PrintNode node = ::node(kind);
    node.children = std::move(children);
    node.flow = flow;
    return node;
}

} // namespace

PrintNode PrintNode::space(qreal width, qreal height)
{
    PrintNode node = ::node(Kind::Space);
    node.width = width;
    node.height = height;
    return node;
}

PrintNode PrintNode::text(const QString& text, const PrintTextStyle& style)
{
    PrintNode node = ::node(Kind::Text);
    node.content = text;
    node.style = style;
    return node;
}

PrintNode PrintNode::image(const QImage& image, qreal width, qreal height)
{
    // Built as a space for the sake of its size; the kind is then overwritten.
    PrintNode node = space(width, height);
    node.kind = Kind::Image;
    node.picture = image;
    return node;
}

PrintNode PrintNode::code128(const QString& text, const PrintBarcode& barcode)
{
    PrintNode node = space(barcode.width, barcode.height);
    node.kind = Kind::Barcode;
    node.content = text;
    node.barcode = barcode;
    return node;
}

PrintNode PrintNode::line(const PrintRule& rule)
{
    PrintNode node = ::node(Kind::Rule);
    node.rule = rule;
    // Thickness 1 with strip 0 takes up 1 point, with strip 12 it takes up 12. That is the width
    // of a vertical rule and the height of a horizontal one, whose width stays 0 and so comes from
    // its parent.
    const qreal strip = rule.strip > 0 ? rule.strip : rule.thickness;
    (rule.vertical ? node.width : node.height) = strip;
    if (rule.vertical)
        node.height = rule.length;
    return node;
}

PrintNode PrintNode::boxed(const PrintBox& box, PrintNode child)
{
    // The size now stands both in the node and in its box; changing one later leaves the other as
    // it was.
    PrintNode node = space(box.width, box.height);
    node.kind = Kind::Box;
    node.box = box;
    node.children = {std::move(child)};
    return node;
}

PrintNode PrintNode::row(QList<PrintNode> children, const PrintFlow& flow)
{
    return parent(Kind::Row, std::move(children), flow);
}

PrintNode PrintNode::column(QList<PrintNode> children, const PrintFlow& flow)
{
    return parent(Kind::Column, std::move(children), flow);
}

PrintNode PrintNode::wrap(QList<PrintNode> children, const PrintFlow& flow)
{
    return parent(Kind::Wrap, std::move(children), flow);
}

PrintNode PrintNode::stack(QList<PrintNode> children, const PrintFlow& flow)
{
    return parent(Kind::Stack, std::move(children), flow);
}

PrintNode PrintNode::tabled(PrintTable table)
{
    PrintNode node = ::node(Kind::Table);
    // A table holds nodes itself, so a node can only keep it behind a pointer. Copies of the node
    // share this one table, and const keeps one copy from changing it for the others.
    node.table = std::make_shared<const PrintTable>(std::move(table));
    return node;
}

PrintNode PrintNode::shared(qreal share) const
{
    PrintNode node = *this;
    node.share = share;
    return node;
}

PrintNode PrintNode::flexible() const
{
    PrintNode node = *this;
    node.flex = true;
    return node;
}
