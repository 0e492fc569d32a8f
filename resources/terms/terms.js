// The login screen fills this page through its functions, each called with one string.
"use strict";

var termsAddress = null;

// The terms address: the words "Terms and Conditions" become a link to it. Anything but a web
// address (http, https) leaves them plain text.
function addUrl(address) {
  termsAddress = String(address);
  var parsed;
  try {
    parsed = new URL(termsAddress);
  } catch (e) {
    return;
  }
  if (parsed.protocol !== "http:" && parsed.protocol !== "https:")
    return;
  var old = document.getElementById("terms");
  var link = document.createElement("a");
  link.id = "terms";
  link.href = parsed.href;
  link.textContent = old.textContent;
  old.replaceWith(link);
}

// The line in the player's language: `sentence` with "%1" where the terms' words stand; the line
// shows from then on. A sentence without exactly one "%1" leaves the line as it is.
function updateLine(sentence) {
  var parts = String(sentence).split("%1");
  if (parts.length !== 2)
    return;
  var line = document.getElementById("line");
  var terms = document.getElementById("terms");
  line.textContent = "";
  line.append(parts[0], terms, parts[1]);
  line.style.visibility = "visible";
}

// The words that name the terms (a link once addUrl has made one).
function updateTermsWords(words) {
  document.getElementById("terms").textContent = String(words);
}

// The text colour, "#rrggbb".
function updateColor(colour) {
  if (/^#[0-9a-fA-F]{6}$/.test(String(colour)))
    document.body.style.color = colour;
}

// The text size in points, as a whole number.
function updateFontSize(size) {
  if (/^[0-9]{1,3}$/.test(String(size)))
    document.body.style.fontSize = size + "px";
}

// Only links to web addresses go anywhere (the screen opens them in the browser); a click on any
// other link, an anchor of this page included, does nothing.
document.addEventListener("click", function (event) {
  var link = event.target instanceof Element ? event.target.closest("a") : null;
  if (link && link.protocol !== "http:" && link.protocol !== "https:")
    event.preventDefault();
}, true);
