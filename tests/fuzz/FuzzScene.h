// FuzzScene: the small scene the random-edit runs print, with a path and a path list into it.
#pragma once

class SoPath;
class SoPathList;
class SoSeparator;

// A red and a blue face that overlap, a yellow line across them and a point,
// the blue face and the line inside a nesting of a thousand separators, so
// that every Accept walks a deep scene. The path leads to the blue face;
// the list holds that path and one to the red face.
class FuzzScene {
public:
  FuzzScene();
  ~FuzzScene();
  FuzzScene(const FuzzScene&) = delete;
  FuzzScene& operator=(const FuzzScene&) = delete;

  SoSeparator* root() const { return top; }
  SoPath* path() const { return deepPath; }
  const SoPathList& pathList() const { return *paths; }

private:
  SoSeparator* top;
  SoPath* deepPath;
  SoPathList* paths;
};
