// The browser's back (Android's back gesture and button, a browser's back button) does what the
// game's own back does: it closes the screen shown, and on the home page leaves the game. The
// page keeps one entry of the browser's history for each screen open over the home page, each
// marked with its depth, so that a back never leaves the page while a screen is open: it lands
// on the entry below, the page asks the game to close the screen, and the game then says how
// many screens are open, which the history follows (a screen with no close button stays open,
// and its entry comes back).

let depth = 0;  // the depth of the entry shown
let open = 0;  // the screens the game last said are open
let goingBack = false;  // a history.go of the page's own is under way
let pressBack = null;  // asks the game to close its screen

function entry(screens) {
  return { purrloftScreens: screens };
}

function depthOf(state) {
  return state && Number.isInteger(state.purrloftScreens) ? state.purrloftScreens : 0;
}

function follow() {
  if (goingBack) return;
  while (depth < open) history.pushState(entry(++depth), '');
  if (open < depth) {
    goingBack = true;
    history.go(open - depth);
  }
}

// The game's count of screens open over its home page.
export function screensOpen(count) {
  open = count;
  follow();
}

// From the first frame on. A page reloaded on a screen starts on its home page again: its
// entry becomes the home page's (those the old page left before it belong to another
// document, and going to them would load the page anew).
export function followHistory(closeScreen) {
  pressBack = closeScreen;
  depth = 0;
  history.replaceState(entry(0), '');
  follow();
}

window.addEventListener('popstate', (event) => {
  const reached = depthOf(event.state);
  const closing = !goingBack && reached < depth;
  goingBack = false;
  depth = reached;
  if (closing && pressBack) {
    pressBack();
  } else {
    follow();
  }
});
