// The game's frame loop, run by the page. Each step of the game says how long until it has
// something to do: within a frame, the page asks for the next animation frame; further off, it
// sets a timer and asks for an animation frame when that fires; never, it asks for nothing. A
// touch, a key, a new size, the page shown again or a call into the game wakes it at once. So
// a garden left alone costs the browser only the few frames its slow motion needs.
import { DISPLAY_FRAME_SECONDS, canvas } from './config.js';

let running = () => false;
let frameAsked = false;
let timer = null;

function step() {
  frameAsked = false;
  if (!running()) return;
  const wait = Module._pl_step();
  if (wait <= DISPLAY_FRAME_SECONDS * 1.5) {
    askFrame();
  } else if (Number.isFinite(wait)) {
    // Woken a frame early: the animation frame after it is the one on the game's beat.
    timer = setTimeout(() => {
      timer = null;
      askFrame();
    }, (wait - DISPLAY_FRAME_SECONDS) * 1000);
  }
}

function askFrame() {
  if (frameAsked) return;
  frameAsked = true;
  requestAnimationFrame(step);
}

// Something may have changed for the game: its next step comes at the next animation frame.
export function wake() {
  if (!running()) return;
  clearTimeout(timer);
  timer = null;
  askFrame();
}

// Starts the loop, which steps while isRunning() says so.
export function startLoop(isRunning) {
  running = isRunning;
  const options = { capture: true, passive: true };
  for (const name of ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'touchstart', 'touchmove',
    'touchend', 'touchcancel', 'mousedown', 'mousemove', 'mouseup', 'wheel']) {
    canvas.addEventListener(name, wake, options);
  }
  for (const name of ['keydown', 'keyup', 'resize']) window.addEventListener(name, wake, options);
  wake();
}
