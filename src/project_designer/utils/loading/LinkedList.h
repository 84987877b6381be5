#pragma once

#include <functional>
#include <memory>
#include <optional>

namespace project_designer::utils::loading {

// A doubly linked list kept in order by the condition of each insertion.
// Values are compared with ==, which for shared elements means the same
// object. Taking from either end is constant time; insert() walks from the
// head.
template <class T>
class LinkedList {
public:
    LinkedList() = default;
    LinkedList(const LinkedList&) = delete;
    LinkedList& operator=(const LinkedList&) = delete;
    ~LinkedList() { clear(); }

    bool hasElements() const { return head_ != nullptr; }

    void clear() {
        // Unlinked from the head so that a long list frees without recursion.
        while (head_) {
            auto next = std::move(head_->next);
            head_ = std::move(next);
        }
        tail_ = nullptr;
    }

    bool contains(const T& key) const { return find(key) != nullptr; }

    // Unlinks the first node from the head whose value equals key.
    void remove(const T& key) {
        if (Node* node = find(key)) unlink(node);
    }

    void push(T key) { insertBefore(nullptr, std::move(key)); }

    // Inserts key before the first node (from the head) for which
    // condition(node value, key) holds; at the tail when none does.
    void insert(T key, const std::function<bool(const T& nodeValue, const T& key)>& condition) {
        Node* at = head_.get();
        while (at && !condition(at->data, key)) at = at->next.get();
        insertBefore(at, std::move(key));
    }

    void unshift(T key) { insertBefore(head_.get(), std::move(key)); }

    std::optional<T> pop() {
        if (!tail_) return std::nullopt;
        T value = tail_->data;
        unlink(tail_);
        return value;
    }

    std::optional<T> shift() {
        if (!head_) return std::nullopt;
        T value = head_->data;
        unlink(head_.get());
        return value;
    }

    template <class F>
    void forEach(F fn) const {
        for (Node* n = head_.get(); n; n = n->next.get()) fn(n->data);
    }

private:
    struct Node {
        T data;
        Node* prev = nullptr;
        std::unique_ptr<Node> next;
    };

    Node* find(const T& key) const {
        for (Node* n = head_.get(); n; n = n->next.get())
            if (n->data == key) return n;
        return nullptr;
    }

    void insertBefore(Node* at, T key) {
        auto node = std::make_unique<Node>();
        node->data = std::move(key);
        Node* raw = node.get();
        if (!at) {
            raw->prev = tail_;
            if (tail_) tail_->next = std::move(node);
            else head_ = std::move(node);
            tail_ = raw;
            return;
        }
        raw->prev = at->prev;
        if (at->prev) {
            raw->next = std::move(at->prev->next);
            at->prev->next = std::move(node);
        } else {
            raw->next = std::move(head_);
            head_ = std::move(node);
        }
        at->prev = raw;
    }

    void unlink(Node* node) {
        Node* prev = node->prev;
        std::unique_ptr<Node> next = std::move(node->next);
        if (next) next->prev = prev;
        else tail_ = prev;
        // The owner of `node` is replaced by its successor: node dies here.
        if (prev) prev->next = std::move(next);
        else head_ = std::move(next);
    }

    std::unique_ptr<Node> head_;
    Node* tail_ = nullptr;
};

}  // namespace project_designer::utils::loading
