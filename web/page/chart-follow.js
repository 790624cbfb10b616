// The chart view's panes in the user's hands: zoom and pan, and the PNG
// they save as.
"use strict";

((page) => {
  const { element } = page.chartCanvas;
  const ZOOM_STEP = 1.25;

  // Zoom and pan of one pane: the wheel and + and - zoom the time axis
  // around the pointer or the centre, a drag and the arrow keys pan, Home
  // returns to the opening view.
  const follow = (pane, opening, redraw) => {
    const view = structuredClone(opening);
    const { canvas } = pane;
    let plot = redraw(view);
    const zoom = (factor, at) => {
      const centre = view.left + ((at - plot.left) / plot.width) * (view.right - view.left);
      view.left = centre - (centre - view.left) / factor;
      view.right = centre + (view.right - centre) / factor;
      plot = redraw(view);
    };
    const scroll = (dx, dy) => {
      const days = (dx / plot.width) * (view.right - view.left);
      view.left += days;
      view.right += days;
      view.values = view.values.map(([min, max]) => {
        const shift = (dy / plot.height) * (max - min);
        return [min + shift, max + shift];
      });
      plot = redraw(view);
    };
    canvas.tabIndex = 0;
    canvas.addEventListener("wheel", (event) => {
      if (event.deltaY === 0) return;
      event.preventDefault();
      const at = Math.min(Math.max(event.offsetX, plot.left), plot.right);
      zoom(event.deltaY < 0 ? ZOOM_STEP : 1 / ZOOM_STEP, at);
    });
    let last = null;
    canvas.addEventListener("pointerdown", (event) => {
      if (event.button !== 0) return;
      last = [event.offsetX, event.offsetY];
      canvas.setPointerCapture(event.pointerId);
      canvas.classList.add("dragging");
    });
    canvas.addEventListener("pointermove", (event) => {
      if (last === null) return;
      scroll(last[0] - event.offsetX, event.offsetY - last[1]);
      last = [event.offsetX, event.offsetY];
    });
    canvas.addEventListener("pointerup", () => {
      last = null;
      canvas.classList.remove("dragging");
    });
    canvas.addEventListener("keydown", (event) => {
      const keys = {
        "+": () => zoom(ZOOM_STEP, plot.left + plot.width / 2),
        "=": () => zoom(ZOOM_STEP, plot.left + plot.width / 2),
        "-": () => zoom(1 / ZOOM_STEP, plot.left + plot.width / 2),
        ArrowLeft: () => scroll(-plot.width / 10, 0),
        ArrowRight: () => scroll(plot.width / 10, 0),
        ArrowUp: () => scroll(0, plot.height / 10),
        ArrowDown: () => scroll(0, -plot.height / 10),
        Home: () => {
          Object.assign(view, structuredClone(opening));
          plot = redraw(view);
        },
      };
      if (!keys[event.key]) return;
      event.preventDefault();
      keys[event.key]();
    });
    return { view, plot: () => plot };
  };

  const opening = (frame, values) => ({ left: frame.left, right: frame.right, values });

  // The two panes stacked, as one PNG download.
  const savePng = (panes) => {
    const image = document.createElement("canvas");
    image.width = Math.max(...panes.map((pane) => pane.canvas.width));
    image.height = panes.reduce((sum, pane) => sum + pane.canvas.height, 0);
    const g = image.getContext("2d");
    let top = 0;
    for (const pane of panes) {
      g.drawImage(pane.canvas, 0, top);
      top += pane.canvas.height;
    }
    image.toBlob((blob) => {
      const link = element("a");
      link.download = "chart.png";
      link.href = URL.createObjectURL(blob);
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    }, "image/png");
  };

  page.chartFollow = { follow, opening, savePng };
})(self.option225Page);
