// The page's own words in the English edition; the program's words come from the module.
"use strict";
/* exported englishWords */

const englishWords = {
  name: "English",
  language: "Language",
  title: "Lights & Signals / COLREG",
  description:
    "Practise the lights, shapes and sound signals of vessels under the collision " +
    "regulations (COLREG): a trainer for the boating licence test that also works offline.",
  endAsked: "End the program?",
  answers: "Answers",
  space: "Space",
  fullScreen: "Full screen",
  menu: "Menu",
  leaveFullScreen: "Leave full screen",
  programEnded: "Program ended",
  programFailed: "Program error \u2013 the program stopped.",
  loading: "Loading \u2026",
  slowNetwork: "The program is not arriving: the network is not responding.",
  networkFailed: "The program could not be loaded: no connection to the network or the site.",
  damagedFile: "A file of the program is damaged.",
  restart: "Start again",
  noWebAssembly: "This browser cannot run the program (no WebAssembly).",
  manifest: "manifest-en.webmanifest",
  // The program's longest answers in fewer words, for buttons too narrow for their whole
  // words; the whole words stay the buttons' names for screen readers.
  brief: {
    "vessel not under command": "not under command",
    "restricted in ability to manoeuvre": "restricted in manoeuvring",
    "vessel constrained by her draught": "constrained by draught",
    "vessel engaged in trawling": "trawling",
    "vessel fishing, other than trawling": "fishing, not trawling",
  },
};
