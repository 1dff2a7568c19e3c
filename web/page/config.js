// What every part of the page shares: the version's release (which the build writes into the
// page), where the game's files live, the page's own settings, and its canvas.

export const release = window.purrloftRelease;
export const DATA_DIR = '/data';
export const ASSETS_DIR = '/assets';
// The longest a durable write waits before its copy to IndexedDB starts. Writes that come
// meanwhile go in the same copy.
export const FLUSH_DELAY_MS = 200;
// The frame's shape on a landscape screen, where the game stands in a portrait frame.
export const PORTRAIT_ASPECT = 9 / 16;
// A frame may be drawn into a texture of its size; WebGL promises textures this large.
export const LARGEST_FRAME_SIDE = 4096;
// The display's beat, as far as the page's loop plans ahead.
export const DISPLAY_FRAME_SECONDS = 1 / 60;
// How long the page says the game is still loading after a touch that must wait for it.
export const LOADING_TOAST_MS = 1500;
export const ShareOutcome = { Shared: 0, Copied: 1, Failed: 2, Cancelled: 3 };
// PlayerFiles::Outcome's numbers.
export const FileOutcome = { Kept: 0, Shared: 1, Cancelled: 2, Failed: 3 };

export const query = new URLSearchParams(location.search);
export const canvas = document.getElementById('canvas');
