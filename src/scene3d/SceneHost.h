#pragma once
// What the objects of a scene tell whoever shows the scene (the viewport). The root object of the
// scene holds the host; every object reaches it through its scene parents, so an object that is in
// no scene tells nobody.

class Object3D;

class SceneHost {
public:
    // Something drawn changed that leaves every object where it is (a surface's content, an
    // opacity, depth writing): one more frame.
    virtual void frameWanted() = 0;
    // Where the object stands, its size, whether it shows, or its scene parent changed: the object
    // and everything under it may have come on screen or gone off it.
    virtual void placeChanged(Object3D* object) = 0;
    // The object and everything under it leave the scene (detached or being destroyed): nothing
    // kept for them may be used again.
    virtual void leavingScene(Object3D* object) = 0;

protected:
    ~SceneHost() = default;
};
