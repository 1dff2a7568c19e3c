// The game's sound in the browser. Browsers start an audio context only from a player's touch,
// click or key, and iOS only from the end of a touch or a click: so the page makes the context
// the game's sound will play through at the first of them, and starts it inside that very
// event, rather than leave it to the game, which opens its sound only when the first sound
// plays (the catch's tune, a frame after the tap that opened the catch: too late to count as
// the tap's). The tune is then heard from its first second. The context is started again at
// each such event after the page was hidden or iOS interrupted it (a call, the alarm).
const STARTING_EVENTS = ['touchstart', 'touchend', 'click', 'keydown'];

// The context the game's sound plays through: SDL's audio takes the one it finds there.
export function soundContext() {
  return window.Module && Module.SDL2 && Module.SDL2.audioContext;
}

function makeContext() {
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context || !window.Module) return null;
  Module.SDL2 = Module.SDL2 || {};
  Module.SDL2.audioContext = new Context();
  // Older iOS starts a context only once a sound has been started in the event that made it.
  const silence = Module.SDL2.audioContext.createBufferSource();
  silence.buffer = Module.SDL2.audioContext.createBuffer(1, 1, 22050);
  silence.connect(Module.SDL2.audioContext.destination);
  silence.start(0);
  return Module.SDL2.audioContext;
}

function start(context) {
  if (context && context.state !== 'running' && context.state !== 'closed') context.resume().catch(() => {});
}

// A touch, a click or a key: the moment a context may be made and started.
function startSound() {
  if (!document.hidden) start(soundContext() || makeContext());
}

// The page shown again: browsers that allow it start the sound at once, the others at the next
// touch.
export function resumeSound() {
  start(soundContext());
}

export function suspendSound() {
  const context = soundContext();
  if (context && context.state === 'running') context.suspend().catch(() => {});
}

for (const name of STARTING_EVENTS) document.addEventListener(name, startSound, true);
