#pragma once
// The scene-graph node: transform, colour, visibility, children in z order, and the actions,
// schedules and listeners that belong to it. Nodes are reference counted (engine/base/ref.h):
// a parent holds its children; what is removed is released at the end of the frame.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace tb {

class Action;
class Renderer;
class Scene;
class Node;
using ActionPtr = std::shared_ptr<Action>;

// Something attached to a node for its whole life (a physics body, say); it hears the node enter
// and leave the running scene and dies with the node.
class NodeComponent {
public:
    virtual ~NodeComponent() = default;
    virtual void onNodeEnter(Node& node) {}
    virtual void onNodeExit(Node& node) {}
};

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // Creates a node owned by the autorelease pool until it is added somewhere.
    template <class T = Node, class... Args> static T* create(Args&&... args) {
        T* node = new T(std::forward<Args>(args)...);
        node->autorelease();
        return node;
    }

    Node();
    ~Node() override;

    // --- transform ---
    const Vec2& getPosition() const { return position_; }
    void setPosition(const Vec2& p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    const Vec2& getAnchorPoint() const { return anchor_; }
    void setAnchorPoint(const Vec2& a) { anchor_ = a; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    // When set, the position names the lower-left corner instead of the anchor point (layers, scenes).
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    const Size& getContentSize() const { return size_; }
    virtual void setContentSize(const Size& s) { size_ = s; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // The uniform scale; meaningful when both axes agree, as for the engine it mimics.
    float getScale() const { return scaleX_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    // Degrees, clockwise on screen.
    float getRotation() const { return rotation_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    // Flips mirror the node's own picture, never its children.
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    void setFlippedX(bool f) { flipX_ = f; }
    void setFlippedY(bool f) { flipY_ = f; }

    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& world) const;
    Vec2 convertToWorldSpace(const Vec2& local) const;
    // The same, measured from the anchor point instead of the lower-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& world) const;
    Vec2 convertToWorldSpaceAR(const Vec2& local) const;
    // The content rectangle in the parent's space (empty at scale 0).
    Rect getBoundingBox() const;

    // --- appearance ---
    const Color3B& getColor() const { return color_; }
    void setColor(const Color3B& c) { color_ = c; }
    uint8_t getOpacity() const { return opacity_; }
    void setOpacity(uint8_t o) { opacity_ = o; }
    bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }

    // --- identity ---
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    // The game class this node is, for traces ("Burger_View").
    virtual std::string className() const;

    // --- tree ---
    void addChild(Node* child);
    // Every way of adding ends here, so a container that keeps its children elsewhere (a scroll
    // view's inner layer) overrides this one.
    virtual void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    // Removal stops the child's actions and schedules when `cleanup` is set (the default).
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true) {
        if (parent_) parent_->removeChild(this, cleanup);
    }
    // Moves the node under `newParent` at `localZOrder`, keeping its actions, schedules and
    // listeners (it is never released on the way).
    void reparent(Node* newParent, int localZOrder);
    Node* getParent() const { return parent_; }
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    int getLocalZOrder() const { return zOrder_; }
    void setLocalZOrder(int z);
    // Children in drawing order: z ascending, equal z in order of adding.
    std::vector<Node*> sortedChildren() const;
    // The same, pushed on top of `stack`: a walk over the tree stacks each node's children in
    // one buffer it keeps, which allocates nothing once the buffer has grown.
    void pushSortedChildren(std::vector<Node*>& stack) const;
    Scene* getScene() const;

    // --- life in the running scene ---
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();
    // Pause keeps actions, schedules and listeners but stops them until resume.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // Stops every action and schedule (done when a node is removed with cleanup).
    void cleanup();

    // --- actions ---
    ActionPtr runAction(ActionPtr action);
    void stopAllActions();
    void stopAction(const ActionPtr& action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    ActionPtr getActionByTag(int tag) const;
    // Running actions, finished ones excluded; the game reads it as a busy flag.
    size_t getNumberOfRunningActions() const;

    // --- schedules ---
    using ScheduleCallback = std::function<void(float)>;
    // Calls `callback` every `interval` seconds (0: every frame), `repeat` + 1 times in all
    // (kRepeatForever: endless), the first time after `delay`. Replaces a schedule of the same key.
    static constexpr unsigned kRepeatForever = 0xFFFFFFFFu;
    void schedule(ScheduleCallback callback, const std::string& key, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(ScheduleCallback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    // Per-frame update(dt) for the node's whole life in the running scene.
    void scheduleUpdate() { updateScheduled_ = true; }
    void unscheduleUpdate() { updateScheduled_ = false; }
    virtual void update(float dt) {}

    // --- components ---
    NodeComponent* addComponent(std::unique_ptr<NodeComponent> component);
    void removeComponent(NodeComponent* component);
    template <class T> T* getComponent() const {
        for (auto& c : components_)
            if (auto* found = dynamic_cast<T*>(c.get())) return found;
        return nullptr;
    }

    // --- drawing ---
    // Draws this node and its subtree; `parentToWorld` maps the parent's space to the world.
    virtual void visit(Renderer& renderer, const Affine& parentToWorld);
    // Draws this node's own content; `toWorld` maps its content space to the world.
    virtual void draw(Renderer& renderer, const Affine& toWorld) {}

    // --- driven by the director once per fixed step ---
    void stepUpdates(float dt);
    void stepActions(float dt);
    void stepSchedules(float dt);
    // Work added during step n starts at step n + 1; the director numbers the steps.
    static void setCurrentStep(uint64_t step);
    static uint64_t currentStep();

private:
    struct Timer;
    void insertChild(Node* child, int z);
    void detachChild(Node* child, bool cleanup);

    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    bool flipX_ = false, flipY_ = false, ignoreAnchor_ = false;
    Color3B color_;
    uint8_t opacity_ = 255;
    bool visible_ = true;
    int tag_ = kInvalidTag;
    std::string name_;
    int zOrder_ = 0;
    uint64_t arrival_ = 0;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    bool running_ = false, paused_ = false, updateScheduled_ = false;
    std::vector<ActionPtr> actions_;
    std::vector<std::shared_ptr<Timer>> timers_;
    std::vector<std::unique_ptr<NodeComponent>> components_;
};

} // namespace tb
