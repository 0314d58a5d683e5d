// The page's own words in the German edition; the program's words come from the module.
"use strict";
/* exported germanWords */

const germanWords = {
  name: "Deutsch",
  language: "Sprache",
  title: "Lichter und Signale / KVR",
  description:
    "Lichter, Tagsignale und Nebelsignale der Fahrzeuge nach den Kollisionsverh\u00fctungsregeln " +
    "(KVR) \u00fcben: ein Trainer zur Vorbereitung auf die Bootsf\u00fchrerscheinpr\u00fcfung, " +
    "auch ohne Netz.",
  endAsked: "Das Programm beenden?",
  answers: "Antworten",
  space: "Leertaste",
  fullScreen: "Vollbild",
  menu: "Men\u00fc",
  leaveFullScreen: "Vollbild beenden",
  programEnded: "Programm beendet",
  programFailed: "Programmfehler \u2013 das Programm ist abgebrochen.",
  loading: "Lade \u2026",
  slowNetwork: "Das Programm kommt nicht an: das Netz antwortet nicht.",
  networkFailed:
    "Das Programm lie\u00df sich nicht laden: keine Verbindung zum Netz oder zur Seite.",
  damagedFile: "Eine Datei des Programms ist besch\u00e4digt.",
  restart: "Neu starten",
  noWebAssembly: "Dieser Browser kann das Programm nicht ausf\u00fchren (kein WebAssembly).",
  manifest: "manifest.webmanifest",
  // The program's longest answers in fewer words, for buttons too narrow for their whole
  // words; the whole words stay the buttons' names for screen readers.
  brief: {
    "frei fahrendes Maschinenfahrzeug": "Maschinen\u00adfahrzeug",
    "man\u00f6vrierunf\u00e4higes Fahrzeug": "man\u00f6vrier\u00adunf\u00e4hig",
    "man\u00f6vrierbehindertes Fahrzeug": "man\u00f6vrier\u00adbehindert",
    "tiefgangbehindertes Fahrzeug": "tiefgang\u00adbehindert",
    "fischendes Fahrzeug (trawlend)": "fischend (trawlend)",
    "fischendes Fahrzeug (nicht trawlend)": "fischend (nicht trawlend)",
  },
};
