// The checks scripts/check-js runs over the JavaScript: the page's scripts, its service
// worker, the module's libraries and the browser tests' harness. Formatting is prettier's.
"use strict";

const js = require("@eslint/js");
const globals = require("globals");

// What emscripten's runtime gives the module's libraries.
const emscripten = {
  Module: "writable",
  mergeInto: "readonly",
  LibraryManager: "readonly",
  Asyncify: "readonly",
  callUserCallback: "readonly",
  HEAP16: "readonly",
  HEAP32: "readonly",
  HEAPU8: "readonly",
  stringToUTF8: "readonly",
  UTF8ToString: "readonly",
  lengthBytesUTF8: "readonly",
  _malloc: "readonly",
};

module.exports = [
  {ignores: ["build*/**", "node_modules/**"]},
  js.configs.recommended,
  {
    files: ["**/*.js"],
    languageOptions: {ecmaVersion: 2020, sourceType: "script", globals: globals.browser},
    rules: {
      // A name that crosses between the page's scripts is declared with /* global */ where it
      // is used and with /* exported */ where it is made.
      "no-unused-vars": ["error", {vars: "all", args: "after-used", caughtErrors: "none"}],
      "no-var": "error",
      "prefer-const": "error",
      eqeqeq: "error",
      strict: ["error", "global"],
    },
  },
  {
    // The module's libraries, whose functions C++ calls by name.
    files: ["screen/web/*.js"],
    languageOptions: {globals: emscripten},
  },
  {
    // Emscripten's object, which the page makes before the module's script reads it.
    files: ["screen/web/page/page.js"],
    rules: {"no-var": "off"},
  },
  {
    // A list of outside names for the closure compiler, which takes them as `var` only.
    files: ["screen/web/kept_names.js"],
    rules: {"no-var": "off"},
  },
  {
    // Put into the page before its own scripts, it keeps its names in a function of its own.
    files: ["tests/browser/harness.js"],
    rules: {strict: ["error", "function"]},
  },
  {
    files: ["screen/web/page/service-worker.js"],
    languageOptions: {globals: globals.serviceworker},
  },
  {
    files: ["screen/web/page/picture_worker.js"],
    languageOptions: {globals: globals.worker},
  },
  {
    files: ["eslint.config.js"],
    languageOptions: {globals: globals.node},
  },
];
