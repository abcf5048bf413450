/*
 * Renders track, switch and traction nodes as scenery text, so the reader's tests can feed it
 * input written the way an author writes it. Each builder joins fixed header words and texture
 * lines with the points it is given. Num keeps numbers short, so the text stays close to what an
 * author would type.
 */
#pragma once

// Builders of scenery text for the reader's tests: nodes as a scenery author writes them.
#include <string>

namespace ktv::test {

struct P3 {
  double x = 0, y = 0, z = 0;
};

inline std::string Num(double v) {
  std::string s = std::to_string(v);
  // std::to_string writes six decimals, so the trailing zeros are cut and then a bare point: 1.5
  // gives "1.500000", then "1.5", and 2 gives "2.000000", then "2.", then "2".
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s;
}

inline std::string Point(const P3& p) { return Num(p.x) + " " + Num(p.y) + " " + Num(p.z); }

// A track node of one segment (normal, road, river or any other type word).
inline std::string TrackNode(const std::string& name, const std::string& type, P3 a, P3 b,
                             const std::string& velocity = "", P3 c1 = {}, P3 c2 = {},
                             const std::string& flags = "0", const std::string& vis = "vis") {
  std::string t = "node -1 0 " + name + " track " + type + " 100 1.435 0.25 20 25 " + flags +
                  " flat " + vis + "\n";
  t += "rail.bmp 4 grass.bmp 0.2 0.5 1.1\n";
  // The layout is the start point plus a 0, two control points, the end point plus a 0, then a
  // line holding 0.
  t += Point(a) + " 0\n" + Point(c1) + "\n" + Point(c2) + "\n" + Point(b) + " 0\n0\n";
  // The velocity line is written only when a velocity is given.
  if (!velocity.empty()) t += "velocity " + velocity + "\n";
  return t + "endtrack\n";
}

inline std::string Straight(const std::string& name, P3 a, P3 b, const std::string& velocity = "") {
  return TrackNode(name, "normal", a, b, velocity);
}

inline std::string SwitchNode(const std::string& name, P3 a, P3 b, P3 c, P3 d,
                              const std::string& velocity) {
  std::string t = "node -1 0 " + name + " track switch 34 1.435 0.25 20 25 0 flat vis\n";
  t += "rail.bmp 4 grass.bmp 0.2 0.5 1.1\n";
  t += Point(a) + " 0\n0 0 0\n0 0 0\n" + Point(b) + " 0\n0\n";
  t += Point(c) + " 0\n0 0 0\n0 0 0\n" + Point(d) + " 0\n0\n";
  return t + "velocity " + velocity + "\nendtrack\n";
}

inline std::string TractionNode(P3 a, P3 b, const std::string& flags = "0") {
  // After the two given points come two fixed points, the same for every traction node.
  return "node -1 0 none traction Cu 1.6 Cu 0.1 3000 1 " + flags + " 1\n" + Point(a) + "\n" +
         Point(b) + "\n0 7 0\n0 7 50\nendtraction\n";
}

}  // namespace ktv::test
