// Where the frame stands on the page. The canvas fills the safe area (clear of a notch, the
// status bar and the home indicator, which an installed game on a phone draws under), one
// canvas pixel to a device pixel; the game draws its frame in it as large as fits, centred,
// and leaves the bars beside it see-through, so that the garden's colours of the page behind
// (index.html) show there as they do in the insets. A frame the page chose is drawn at the
// canvas's own resolution: turning the phone draws it again at its new size, sharp, never
// stretched.
import { LARGEST_FRAME_SIDE, PORTRAIT_ASPECT, canvas } from './config.js';

// The safe area last seen held upright, "W:H" in CSS pixels: the shape of the frame of a game
// opened sideways, which then fills the screen once the phone is turned upright.
const UPRIGHT_KEY = 'purrloft2-upright';

let ownFrame = null;  // the frame the page asked for, viewportFrame()

function pixelRatio() {
  return window.devicePixelRatio || 1;
}

// The safe area in whole CSS pixels: the body within its padding.
function safeArea() {
  const body = document.body;
  const style = getComputedStyle(body);
  const inset = (name) => parseFloat(style[name]) || 0;
  return {
    width: Math.max(1, Math.floor(body.clientWidth - inset('paddingLeft') - inset('paddingRight'))),
    height: Math.max(1, Math.floor(body.clientHeight - inset('paddingTop') - inset('paddingBottom'))),
  };
}

function remembered() {
  try {
    const [width, height] = (localStorage.getItem(UPRIGHT_KEY) || '').split(':').map(Number);
    return width > 0 && height >= width ? width / height : null;
  } catch (e) {
    return null;  // storage refused: the page plays on without it
  }
}

function remember(area) {
  try {
    localStorage.setItem(UPRIGHT_KEY, area.width + ':' + area.height);
  } catch (e) {
    // as above
  }
}

// The shape (width / height) of this device held upright, for a game opened sideways: what it
// showed upright before, else its screen's if it is a phone or a tablet, else a phone's.
function uprightShape() {
  const shape = remembered();
  if (shape) return shape;
  if (window.matchMedia && matchMedia('(pointer: coarse)').matches) {
    const side = Math.min(screen.width, screen.height) / Math.max(screen.width, screen.height);
    if (side > 0 && side < 1) return side;
  }
  return PORTRAIT_ASPECT;
}

// The frame the page asks for, in device pixels: the whole safe area held upright; held
// sideways, an upright frame of the area's full height. Whole CSS pixels times the pixel ratio,
// as the game's window measures its canvas, and at most LARGEST_FRAME_SIDE on either side.
export function viewportFrame() {
  const area = safeArea();
  let width = area.width;
  let height = area.height;
  if (width <= height) {
    remember(area);
  } else {
    width = Math.max(1, Math.round(height * uprightShape()));
  }
  const ratio = pixelRatio();
  const over = Math.max(width, height) * ratio / LARGEST_FRAME_SIDE;
  if (over > 1) {
    width = Math.max(1, Math.floor(width / over));
    height = Math.max(1, Math.floor(height / over));
  }
  ownFrame = [Math.floor(width * ratio), Math.floor(height * ratio)];
  return ownFrame;
}

// Whether the game's frame is the one the page chose (the address may ask for another).
export function frameFollowsViewport(width, height) {
  return ownFrame !== null && width === ownFrame[0] && height === ownFrame[1];
}

// Before the game opens its window: the canvas at the frame's size, which the window reads as
// its own.
export function sizeCanvas(width, height) {
  const ratio = pixelRatio();
  canvas.style.width = width / ratio + 'px';
  canvas.style.height = height / ratio + 'px';
}

let following = false;

// In whole CSS pixels: the game's window counts its canvas in them, and draws the part of a
// pixel beyond them nowhere.
function fillSafeArea() {
  if (!following) return;
  const area = safeArea();
  canvas.style.width = area.width + 'px';
  canvas.style.height = area.height + 'px';
}

// Added before the game's own resize handler (SDL's), so that the canvas has its new size when
// the game measures it.
window.addEventListener('resize', fillSafeArea);

// Once the game has its window: the canvas fills the safe area, and the game follows its size.
// A window resized, or a phone turned, tells the game itself; a change of the safe area alone
// (the status bar shown or hidden) is passed on as a resize.
export function followViewport() {
  following = true;
  new ResizeObserver(() => {
    const area = safeArea();
    if (area.width !== parseFloat(canvas.style.width) || area.height !== parseFloat(canvas.style.height)) {
      window.dispatchEvent(new Event('resize'));
    }
  }).observe(document.body);
  window.dispatchEvent(new Event('resize'));
}
