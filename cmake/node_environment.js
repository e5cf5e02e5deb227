// The headless app under node sees the host's environment, as the native build does: its home,
// its documents folder (where problems and exports go) and the rest. Emscripten otherwise gives
// it a made-up home of its own, which names no folder of the host. (Plain ES5: emscripten's
// optimizer reads this file too.)
Module["preRun"] = (Module["preRun"] || []).concat([function () {
  var names = Object.keys(process.env);
  for (var i = 0; i < names.length; i++) ENV[names[i]] = process.env[names[i]];
}]);
