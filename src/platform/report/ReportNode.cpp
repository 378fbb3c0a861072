/*
 * Holds an editable tree of template elements. clone deep-copies a subtree and points each copy at
 * its new parent, and operator== compares two subtrees recursively. The attribute and child
 * helpers search linearly by exact name and keep document order.
 */
#include "ReportNode.h"

#include <algorithm>

ReportNode::ReportNode(QString tag) : tag(std::move(tag)) {}

std::unique_ptr<ReportNode> ReportNode::clone() const
{
    auto copy = std::make_unique<ReportNode>(tag);
    copy->attributes = attributes;
    copy->text = text;
    copy->children.reserve(children.size());
    for (const auto &child : children) {
        auto c = child->clone();
        // make_unique leaves parent null, so each copied child must be pointed at its new owner
        // here.
        c->parent = copy.get();
        copy->children.push_back(std::move(c));
    }
    return copy;
}

bool ReportNode::operator==(const ReportNode &other) const
{
    // parent is not compared, so equal subtrees taken from different trees compare equal;
    // attribute order counts, because the lists are compared element by element.
    if (tag != other.tag || attributes != other.attributes || text != other.text
        || children.size() != other.children.size())
        return false;
    for (size_t i = 0; i < children.size(); ++i)
        if (!(*children[i] == *other.children[i]))
            return false;
    return true;
}

const QString *ReportNode::find(const QString &name) const
{
    // Returns the first attribute whose name matches exactly, case-sensitive, or null when there
    // is none.
    for (const auto &a : attributes)
        if (a.first == name)
            return &a.second;
    return nullptr;
}

QString ReportNode::value(const QString &name, const QString &fallback) const
{
    const QString *v = find(name);
    return v ? *v : fallback;
}

void ReportNode::set(const QString &name, const QString &value)
{
    for (auto &a : attributes) {
        if (a.first == name) {
            a.second = value;
            return;
        }
    }
    // A new name is appended, so the existing attributes keep their document positions.
    attributes.append({name, value});
}

bool ReportNode::remove(const QString &name)
{
    for (qsizetype i = 0; i < attributes.size(); ++i) {
        if (attributes[i].first == name) {
            attributes.removeAt(i);
            return true;
        }
    }
    return false;
}

ReportNode *ReportNode::firstChild(const QString &childTag) const
{
    for (const auto &child : children)
        if (child->tag == childTag)
            return child.get();
    return nullptr;
}

ReportNode *ReportNode::addChild(const QString &childTag, int index)
{
    auto node = std::make_unique<ReportNode>(childTag);
    node->parent = this;
    ReportNode *raw = node.get();
    // A negative or past-the-end index appends: index 5 with 3 children puts the node at position
    // 3.
    if (index < 0 || size_t(index) >= children.size())
        children.push_back(std::move(node));
    else
        children.insert(children.begin() + index, std::move(node));
    return raw;
}

bool ReportNode::removeChild(const ReportNode *child)
{
    const int i = indexOf(child);
    if (i < 0)
        return false;
    // Erasing the unique_ptr destroys the child and its whole subtree, so any pointers still held
    // into it dangle.
    children.erase(children.begin() + i);
    return true;
}

int ReportNode::indexOf(const ReportNode *child) const
{
    const auto it = std::find_if(children.begin(), children.end(),
                                 [child](const auto &c) { return c.get() == child; });
    return it == children.end() ? -1 : int(it - children.begin());
}
